// Objects through the remoting engine: creation by class name, the registration of class
// factories and the running-object table.
#include "runtime/com/mzComEngine.h"

#include "runtime/com/mzComPtrT.h"

namespace {

// The engine asked for interface I into out; false when either is missing.
template <class I> bool engineInterface(mzComPtrT<I>& out) {
    mzComPtrT<mzIComEngine> engine;
    // This may be the call that binds the engine; the observer list is then handed over, and
    // observers can run before it returns.
    if (mzComGetEngineRemote(engine) != 0) {
        return false;
    }
    out = mzComPtrT<I>(engine);
    return out.isValid();
}

} // namespace

// The creation forms in this part all end here. The engine makes the object as mzIUnknown, then
// the object itself is asked for interfaceId. If it refuses, the reference in created is dropped
// on return.
uint32_t mzComCreateObjectEx(mzIUnknown* outer, const mzIIDS& className, const mzIIDS& interfaceId,
                             mzComCellS& out) {
    mzComPtrT<mzIComEngineFactory> factory;
    if (!engineInterface(factory)) {
        return 1;
    }
    mzComPtrT<mzIUnknown> created;
    const uint32_t result = factory->createClassObject(outer, className, created);
    if (result != 0) {
        return result;
    }
    // Covers an answer of 0 that comes without an object; the query below would otherwise go
    // through null.
    if (!created.isValid()) {
        return 1;
    }
    return created->QueryInterface(interfaceId, out);
}

uint32_t mzComCreateObjectEx(mzIUnknown* outer, const char* className, const mzIIDS& interfaceId,
                             mzComCellS& out) {
    return mzComCreateObjectEx(outer, mzIIDS(className), interfaceId, out);
}

uint32_t mzComCreateObject(const mzIIDS& className, const mzIIDS& interfaceId, mzComCellS& out) {
    return mzComCreateObjectEx(nullptr, className, interfaceId, out);
}

uint32_t mzComCreateObject(const char* className, const mzIIDS& interfaceId, mzComCellS& out) {
    return mzComCreateObjectEx(nullptr, mzIIDS(className), interfaceId, out);
}

// className doubles as the interface asked for, so a caller passing another class needs one that
// answers to an interface of the same name.
uint32_t mzComCreateMarshaller(mzComCellS& out, const mzIIDS& className) {
    return mzComCreateObject(className, className, out);
}

uint32_t mzComCreateMutexMgr(mzComCellS& out) {
    return mzComCreateObject(mzComIIDs::mzIComMutexMgr, mzComIIDs::mzIComMutexMgr, out);
}

uint32_t mzComCreateSharedMemoryMgr(mzComCellS& out) {
    return mzComCreateObject(mzComIIDs::mzIComSharedMemoryMgr, mzComIIDs::mzIComSharedMemoryMgr,
                             out);
}

uint32_t registerClassFactoryEx(const mzIIDS& interfaceId, mzIUnknown* factory, uint32_t flags,
                                int32_t* cookie) {
    mzComPtrT<mzIComEngineFactory> engineFactory;
    if (!engineInterface(engineFactory)) {
        return 1;
    }
    return engineFactory->registerFactory(interfaceId, factory, flags, cookie);
}

uint32_t registerClassFactory(mzIUnknown* factory, int32_t* cookie) {
    if (factory == nullptr) {
        return 1;
    }
    mzComPtrT<mzIUnknown> unknown;
    // The object's own answer for mzIUnknown is registered, as factory may point at another of its
    // interfaces. The local reference ends on return and does not keep the factory alive while it
    // is registered.
    if (factory->QueryInterface(mzComIIDs::mzIUnknown, unknown) != 0 || !unknown.isValid()) {
        return 1;
    }
    return registerClassFactoryEx(mzComIIDs::mzIClassFactory, unknown.get(), 0, cookie);
}

uint32_t revokeClassFactory(int32_t cookie) {
    mzComPtrT<mzIComEngineFactory> engineFactory;
    if (!engineInterface(engineFactory)) {
        return 1;
    }
    return engineFactory->revokeFactory(cookie);
}

uint32_t mzComGetObject(const mzIIDS& name, const mzIIDS& interfaceId, uint32_t flags,
                        mzComCellS& out, int32_t extra) {
    mzComPtrT<mzIComEngine> engine;
    if (mzComGetEngineRemote(engine) != 0) {
        return 1;
    }
    // Once offered, the extended table decides alone: if its lookup fails, that code is returned
    // and the plain table is not tried. With only the plain table, an extra of 5 is dropped
    // without any sign in the result.
    if (mzComPtrT<mzIComEngineROT2> table(engine); table.isValid()) {
        return table->getRunningObjectEx(name, interfaceId, flags, extra, out);
    }
    if (mzComPtrT<mzIComEngineROT> table(engine); table.isValid()) {
        return table->getRunningObject(name, interfaceId, flags, out);
    }
    return 1;
}

uint32_t mzComGetObject(const mzIIDS& name, const mzIIDS& interfaceId, uint32_t flags,
                        mzComCellS& out) {
    return mzComGetObject(name, interfaceId, flags, out, 0);
}

uint32_t mzComGetObject(const char* name, const mzIIDS& interfaceId, uint32_t flags,
                        mzComCellS& out, int32_t extra) {
    // Null is replaced before the conversion, so the text constructor is not given a null pointer.
    const mzIIDS id = name == nullptr ? mzComIIDs::MZIIDEMTPY : mzIIDS(name);
    return mzComGetObject(id, interfaceId, flags, out, extra);
}

uint32_t registerRunningObject(mzIUnknown* object, const mzIIDS& name, uint32_t flags,
                               int32_t* cookie) {
    // Registration needs the plain table interface, even when the engine has the extended one that
    // mzComGetObject prefers.
    mzComPtrT<mzIComEngineROT> table;
    if (!engineInterface(table)) {
        return 1;
    }
    return table->addRunningObject(object, name, flags, cookie);
}

uint32_t registerRunningObject(mzIUnknown* object, const char* name, uint32_t flags,
                               int32_t* cookie) {
    // Converts the text as the 8-bit mzComGetObject does, so the same text leads to the same
    // identity in both.
    return registerRunningObject(object, mzIIDS(name), flags, cookie);
}

uint32_t revokeRunningObject(int32_t cookie) {
    mzComPtrT<mzIComEngineROT> table;
    if (!engineInterface(table)) {
        return 1;
    }
    // Expects a cookie from registerRunningObject; those of registerClassFactory belong to the
    // factory interface and go through revokeClassFactory.
    return table->removeRunningObject(cookie);
}
