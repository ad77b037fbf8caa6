// What the plug-in does while the host loads it, in one explicit order, and the account of what
// that start found (the variables that locate the product and the libraries bound).
#pragma once

#include <string>
#include <vector>

/// The variables copied from NX at load, in the order they are copied.
inline constexpr const char* kProductVariables[] = {"QUENTAR", "QUENTAR_SETUP", "QUENTAR_DATA",
                                                    "QUENTAR_SITESETUP", "QUENTAR_USER"};

/// The load-time initialisation of the module, run once by the module's load entry before any
/// other code of the module: (1) copies the product variables from NX (importNxVariable);
/// (2) the catalogue link's objects (KivoCadComm::makeLinkLoadObjects: the application
/// object's holder and name, the link's observer, the registrar of the application object base,
/// the menu object's cache); (3) builds the model-class registry, which registers every model
/// class; (4) the registrars of the script modules vbsProxyModuleC and cppProxyModuleC, those
/// of the script interface core and the NX utility library, the application object's
/// (myAppProxy), then the dispatch layer's clean-up observer; (5) the per-thread slot of the COM
/// initialisation records; (6) the resource and translator of the system's messages; (7) the
/// module's empty text, whose making binds the string service (and so loads the core library from
/// "$QUENTAR/bin/x86/64"), the host's three server-bound holders (makeHostHolders), then the
/// resource and translator of the module's own domain.
/// A failed bind of the core library leaves the local string service in place, silently.
/// Never throws: a failure stops the remaining steps and is noted at level 40000.
void runLoadTimeInitialisation();

/// The variables copied from NX by the last run (names of kProductVariables).
const std::vector<std::string>& importedNxVariables();

/// Lines (UTF-8) that tell what the start found: the plug-in's file; the QUENTAR in force and
/// where it came from (override, a start.env file, NX, the process environment, the registry,
/// the predefined table, or not set); the core library's file (with "loaded, <n> services
/// replaced" when local replacements stand in for getters it lacks) or that it was not found and
/// the local replacements are used; the tree service's file (bound now, when the core library
/// was loaded).
std::vector<std::string> describeLoad();
