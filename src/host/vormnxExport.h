// The one export macro of the plug-in: the library is built with hidden symbols, and only the
// functions its hosts call by name are exported.
#pragma once

#define VORMNX_EXPORT extern "C" __attribute__((visibility("default")))
