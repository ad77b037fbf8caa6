// A library that only the module registry's test loads, after the registry has looked at the
// process's modules, so that finding it needs a refresh.

extern "C" __attribute__((visibility("default"))) int testLateModuleFunction() {
    return 1;
}
