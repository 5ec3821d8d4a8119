// The lines written to the console before the screen is taken and after it is given back.
#include "app/banner.h"
