/*
 * Stores where the designer runs and derives its preferences path.
 */
#include "model/designer_state.h"

std::string DesignerDirectory;
std::string DesignerName;

std::string DesignerPreferencesFile() { return DesignerDirectory + DesignerName + ".cfg"; }
