// The property window's gadget numbers now live with all fixed numbers.
#pragma once
#include "model/fixed_numbers.h"
