#include "model/designer_state.h"

int64_t Quit = 0;
int64_t LastEvent = 0;
int64_t LastEventWindow = 0;
int64_t LastEventMenu = 0;
int64_t LastEventGadget = 0;
int64_t LastEventType = 0;

std::array<GdkCursor*, 10> DesignCursors{};

std::string DesignerDirectory;
std::string DesignerName;

std::string DesignerPreferencesFile() { return DesignerDirectory + DesignerName + ".cfg"; }
