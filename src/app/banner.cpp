#include "app/banner.h"
