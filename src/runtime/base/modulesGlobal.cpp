// Module paths of code addresses, asked of the platform.

#include "runtime/base/modulesGlobal.h"

#include "runtime/base/internal/textConversion.h"

#include "os/osModule.h"

std::u16string modulePathOfAddress(const void* address) {
    return baseText::fromPlatform(osModulePathOfAddress(address));
}
