#include "calc/pattern_outline.h"
