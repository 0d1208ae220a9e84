#include "platform/prefs.h"
