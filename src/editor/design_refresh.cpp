#include "editor/design_forms.h"
