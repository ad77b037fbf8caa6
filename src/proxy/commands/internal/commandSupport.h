// What the NX commands share: their refusals with the translated texts the catalogue shows,
// the state of NX's assemblies application, and the NX part a model representation of this
// module stands for.
#pragma once

#include "proxies/cadExceptionC.h"
#include "proxies/cadModelRepresentationC.h"

#include "uf_defs.h"

#include <cstdint>

namespace KivoCadProxies::UGNX {

class ModelRepresentation;

/// cadExceptionC(-1, "NX", the text translated in the module's domain); text is Latin-1.
cadExceptionC nxCommandError(const char* text);
/// cadExceptionC(-1, "NX", "Konnte Familientabelleninstanz nicht finden." through the module's
/// static resource table).
cadExceptionC familyInstanceNotFound();
/// The toggle state of "UG_APP_ASSEMBLIES": 1 while the assemblies application is not active.
int32_t assembliesToggleState();
/// The module's own representation behind the pointer; null for a script's or none.
ModelRepresentation* nativeRepresentation(const ProxyPtrT<cadModelRepresentationC>& representation);
/// The module's own representation, else cadExceptionC(-1, "NX", "Given Model Representation
/// Is Invalid"): the NX tag is read only from the plug-in's own objects.
ModelRepresentation&
requireNativeRepresentation(const ProxyPtrT<cadModelRepresentationC>& representation);

} // namespace KivoCadProxies::UGNX
