// The thin calls of the remoting engine's own objects: each makes or gets its object, calls
// one operation and releases what it made.
#include "runtime/com/mzComEngine.h"

#include "runtime/com/mzComPtrT.h"

namespace {

// The system marshaller, asked for interface I; empty when unavailable.
template <class I> mzComPtrT<I> marshallerAs() {
    mzComPtrT<mzISystemMarshaller> marshaller;
    if (mzComCreateMarshaller(marshaller) != 0) {
        return {};
    }
    return mzComPtrT<I>(marshaller);
}

template <class I> mzComPtrT<I> engineObjectOf(const mzIIDS& classAndInterface) {
    mzComPtrT<I> object;
    (void)mzComCreateObject(classAndInterface, classAndInterface, object);
    return object;
}

// The framework comes from the engine's getFramework, not by class name, and arrives as plain
// mzIUnknown. A missing engine, a failed call and a refused interface all end as an empty pointer,
// so callers need one test.
mzComPtrT<mzIComServiceFramework> serviceFramework() {
    mzComPtrT<mzIComEngine> engine;
    if (mzComGetEngineRemote(engine) != 0) {
        return {};
    }
    mzComPtrT<mzIUnknown> framework;
    if (engine->getFramework(&framework) != 0) {
        return {};
    }
    return mzComPtrT<mzIComServiceFramework>(framework);
}

} // namespace

uint32_t marshallerRegisterFirst(const mzIIDS* key, const mzIIDS* value, void* module) {
    const auto marshaller = marshallerAs<mzISystemMarshaller>();
    return marshaller.isValid() ? marshaller->registerFirst(key, value, module) : 1;
}

uint32_t marshallerRegisterSecond(const mzIIDS* key, const mzIIDS* value, void* module) {
    const auto marshaller = marshallerAs<mzISystemMarshaller>();
    return marshaller.isValid() ? marshaller->registerSecond(key, value, module) : 1;
}

uint32_t marshallerSetFlag(uint32_t flag) {
    if (const auto marshaller = marshallerAs<mzISystemMarshaller>(); marshaller.isValid()) {
        (void)marshaller->setFlag(flag);
    }
    return 0;
}

int32_t marshallerReadState() {
    // Set before the call because the code of readState is ignored: if it fails without writing,
    // the caller gets 0, which can also be a real state.
    int32_t state = 0;
    if (const auto marshaller = marshallerAs<mzISystemMarshaller>(); marshaller.isValid()) {
        (void)marshaller->readState(&state);
    }
    return state;
}

int32_t externalConStateRead() {
    int32_t count = 0;
    if (const auto connections = marshallerAs<mzIExternalConState>(); connections.isValid()) {
        (void)connections->readCount(&count);
    }
    return count;
}

void* externalConStateReadInfo() {
    void* info = nullptr;
    if (const auto connections = marshallerAs<mzIExternalConState>(); connections.isValid()) {
        (void)connections->readInfo(&info);
    }
    return info;
}

int32_t externalConStateV2Read() {
    int32_t count = 0;
    // There is no fallback to mzIExternalConState: a marshaller without the V2 interface gives 0
    // here even if externalConStateRead would report, say, 3.
    if (const auto connections = marshallerAs<mzIExternalConStateV2>(); connections.isValid()) {
        (void)connections->readCount(&count);
    }
    return count;
}

uint32_t mutexMgrCall(const mzIIDS* name, uint32_t flags, void* context) {
    const auto manager = engineObjectOf<mzIComMutexMgr>(mzComIIDs::mzIComMutexMgr);
    return manager.isValid() ? manager->mutexOperation(name, flags, context) : 1;
}

uint32_t mutexMgrCallDefault(void* context) {
    return mutexMgrCall(&mzComIIDs::MZIIDEMTPY, 0x8000, context);
}

uint32_t sharedMemoryMgrCall(void* first, uint32_t a, uint32_t b, void* second) {
    const auto manager = engineObjectOf<mzIComSharedMemoryMgr>(mzComIIDs::mzIComSharedMemoryMgr);
    return manager.isValid() ? manager->memoryOperation(first, a, b, second) : 1;
}

uint32_t serviceFrameworkCall(void* first, void* second) {
    const auto framework = serviceFramework();
    return framework.isValid() ? framework->serviceRequest(first, second) : 1;
}

// Both operations go to the same framework reference, the setup first. Its result is ignored, so
// the request is made even when the setup failed.
uint32_t serviceFrameworkCallEx(void* first, void* second, void* third, void* fourth) {
    const auto framework = serviceFramework();
    if (!framework.isValid()) {
        return 1;
    }
    (void)framework->serviceSetup(third, fourth);
    return framework->serviceRequest(first, second);
}

uint32_t serviceFrameworkQuery() {
    const auto framework = serviceFramework();
    // The operation behind this name is the framework's quit, so do not take a call for a plain
    // lookup.
    return framework.isValid() ? framework->quit() : 1;
}

uint32_t remoteApiGetObject(void* address, uint64_t value, uint32_t flags,
                            const mzIIDS& interfaceId, mzComCellS& out) {
    mzComPtrT<mzIComEngine> engine;
    if (mzComGetEngineRemote(engine) != 0) {
        return 1;
    }
    mzComPtrT<mzIComRemoteApi> remote(engine);
    if (!remote.isValid()) {
        return 1;
    }
    mzComPtrT<mzIUnknown> object;
    const uint32_t result = remote->getRemoteObject(address, value, flags, object);
    if (result != 0) {
        return result;
    }
    // Only here is out passed on; the earlier returns leave its content alone. A result of 0
    // without an object counts as failure, and the query's own code becomes 1, while
    // mzComCreateObjectEx passes it on.
    if (!object.isValid() || object->QueryInterface(interfaceId, out) != 0) {
        return 1;
    }
    return 0;
}

uint32_t objectStubCall(const mzComCellS& object, uint32_t value) {
    mzIUnknown* target = mzComCellGet(object);
    if (target == nullptr) {
        return 1;
    }
    mzComPtrT<mzIComObjectStub> stub;
    // The caller's cell is only read; stub is a separate reference that lasts through the
    // operation. Code 0 with an empty stub is refused too, since the next step calls through it.
    if (target->QueryInterface(mzComIIDs::mzIComObjectStub, stub) != 0 || !stub.isValid()) {
        return 1;
    }
    return stub->stubOperation(value);
}

uint32_t engineFactoryExtraCall(void* first, uint32_t value, void* second, void* third) {
    mzComPtrT<mzIComEngine> engine;
    if (mzComGetEngineRemote(engine) != 0) {
        return 1;
    }
    mzComPtrT<mzIComEngineFactory> factory(engine);
    return factory.isValid() ? factory->extraOperation(first, value, second, third) : 1;
}
