#include "platform/programs.h"
