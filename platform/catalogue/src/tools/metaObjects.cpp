// "qtrtools.metaobjectfactory" and its meta objects: Create(tag) makes an object that answers
// "prxMetaBaseI" beside its calls by name (GetTag); the plug-in binds a node of its tree to it.
// A node bound with flag 1 is handed over: the object keeps the tree and releases it when it
// goes, or when another node is bound.

#include "internal/metaObjects.h"

#include "internal/treeApi.h"

#include <string>
#include <utility>

namespace kivocat::internal {

namespace {

class metaObjectC final : public scriptObjectC, private prxMetaBaseI {
public:
    explicit metaObjectC(std::u16string tag) : scriptObjectC(nextLabel(u"metaobject")) {
        value(u"Tag", variantC(std::move(tag)));
        method(
            u"GetTag", [](callS& c) { return c.self.stored(u"Tag"); }, 0);
    }

    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override {
        return queryWithExtra(iid, out, "prxMetaBaseI", static_cast<prxMetaBaseI*>(this));
    }
    uint32_t AddRef() override { return scriptObjectC::AddRef(); }
    uint32_t Release() override { return scriptObjectC::Release(); }
    uint32_t getNode(metaTreePtrT* out, int32_t /*flag*/) override {
        if (out == nullptr) {
            return 1;
        }
        *out = m_node.load();
        return 0;
    }
    uint32_t bindNode(metaTreePtrT node, int32_t flag) override {
        releaseKeptTree();
        m_node = node;
        m_flag = flag;
        return 0;
    }
    ~metaObjectC() override { releaseKeptTree(); }

private:
    void releaseKeptTree() {
        const metaTreePtrT node = m_node.exchange(0);
        std::string error;
        IMetaTreeApi* api = node != 0 && m_flag.load() == 1 ? treeApi(&error) : nullptr;
        if (api != nullptr) {
            (void)api->releaseNode(node);
        }
    }

    std::atomic<metaTreePtrT> m_node{0};
    std::atomic<int32_t> m_flag{0};
};

} // namespace

objectRefC makeMetaObject(std::u16string tag) {
    return objectRefC::adopt(new metaObjectC(std::move(tag)));
}

metaTreePtrT metaNodeOf(mzIUnknown* object) {
    mzComCellS meta;
    if (object == nullptr || object->QueryInterface(mzIIDS("prxMetaBaseI"), meta) != 0) {
        return 0;
    }
    metaTreePtrT node = 0;
    (void)static_cast<prxMetaBaseI*>(meta.pointer)->getNode(&node, 0);
    meta.pointer->Release();
    return node;
}

objectRefC makeMetaObjectFactory() {
    objectRefC factory = makeObject(nextLabel(u"qtrtools.metaobjectfactory"));
    factory->method(
        u"Create", [](callS& c) { return variantC(makeMetaObject(c.textArg(0))); }, 1);
    return factory;
}

} // namespace kivocat::internal
