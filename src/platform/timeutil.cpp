#include "platform/timeutil.h"
