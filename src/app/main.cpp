#include "app/banner.h"

#include <cstdio>

int main() {
    std::puts(kestrova::kBanner);
    return 0;
}
