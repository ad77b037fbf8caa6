// The header the NX classes of the scripting model include: the implementation templates of the
// script interfaces with their shared invokers, the traced-hook convention and the end-of-server
// check.
#pragma once

#include "proxies/cadObjectImplT.h"
#include "proxies/cadScriptingRootImplT.h"
#include "proxies/endOfServerCheckC.h"
#include "proxies/proxyInvokers.h"
