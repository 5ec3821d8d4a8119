#include "tv/text.h"
