#include "cues/PagedView.h"
