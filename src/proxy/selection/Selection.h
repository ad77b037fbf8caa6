// KivoCadProxies::UGNX::Selection, the NX selection: one picked thing in NX kept as NX tags
// (the context part, the component path, the object), a point and a highlight flag, resolved
// to the live NX object after every change; with its strategy SelectionImplC.
#pragma once

#include "proxy/selection/cadSelectionImplT.h"

#include "runtime/com/mzIIDS.h"

#include "uf_defs.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace NXOpen {
class TaggedObject;
}

namespace KivoCadProxies::UGNX {

class Selection;

/// The state of a selection and what it does with NX. Made and owned by its Selection; NX's
/// thread. The live object is kept by its tag and asked of NX when needed, so a selection that
/// outlives the NX object (or NX's session) never touches a freed one.
/// Selection.cpp: construction, fill, resolve, validity, point and highlight.
/// Selection_paths.cpp: the component path as text and list. Selection_objects.cpp: context
/// and object.
class SelectionImplC {
public:
    explicit SelectionImplC(Selection& owner) : m_owner(owner) {}
    /// Unhighlights the live object the selection resolved to. NX's global selection list is
    /// left as it is: a selection read from it must not empty the user's selection when it
    /// goes (ClearPreselections of the manager is the way to clear it).
    virtual ~SelectionImplC();
    SelectionImplC(const SelectionImplC&) = delete;
    SelectionImplC& operator=(const SelectionImplC&) = delete;

    /// Fills the fields from a live NX object (its tag, its owning part or else the work part,
    /// for a component the path below the root and the origin of the path's first component)
    /// and resolves.
    void fillFrom(const NXOpen::TaggedObject& object);

    /// True while the selection resolves to a live NX object.
    virtual bool isValid();
    /// A new representation over the context part (member index -1); null without context.
    virtual ProxyPtrT<cadModelRepresentationC> getContext();
    /// Only the plug-in's own representations are taken ("Given Model Representation Is
    /// Invalid" otherwise). The context part again: 1, nothing changes. Else resolve's answer.
    virtual int32_t setContext(const ProxyPtrT<cadModelRepresentationC>& context);
    /// "/" and each component's name followed by "/".
    virtual mzComStringC getComponentPath();
    /// The names of the path's components, found walking the context's representations; a path
    /// the representations no longer show is cleared and answers an empty list.
    virtual mzComVariantArrayC getComponentPathList();
    /// The text cut at "/" (one leading "/" dropped when there is one) and set as a list.
    virtual int32_t setComponentPath(const mzComStringC& path);
    /// Looks each name up below the one before, starting at the context; the new path replaces
    /// the old one only when every name is found, and is then resolved. Fails "Context not set.
    /// Before setting the component path enter a valid context model representation." or
    /// "Invalid Component Path. Couldn't find component '<name>' under '<representation>'.",
    /// the old path kept.
    virtual int32_t setComponentPathList(const mzComVariantArrayC& list);
    /// The script object of the NX object by its type; "Object Type Currently Not Supported"
    /// for other types and objects NX no longer knows.
    virtual ProxyPtrT<cadObjectC> getObject();
    /// The NX tag of a feature definition, representation or face/edge of the plug-in's own
    /// (0 for a script's feature or geometry item), then resolve's answer. Fails without
    /// context, for a script's representation and for other object types.
    virtual int32_t setObject(const ProxyPtrT<cadObjectC>& object);
    virtual vectorC3d<double> getPoint() { return m_point; }
    /// Stores the point, resolves, answers 1.
    virtual int32_t setPoint(const vectorC3d<double>& point);
    /// Stores the flag, resolves (the object is highlighted only while the flag is on), 1.
    virtual int32_t setHighlight(bool highlight);

    /// The live NX object the selection resolved to, null when none.
    NXOpen::TaggedObject* native() const;
    /// The selection the strategy works for.
    Selection& owner() const { return m_owner; }

private:
    int32_t resolve();
    bool resolvesBelowPath() const;
    bool resolvesInContext() const;
    void forgetNative();
    std::vector<tag_t> pathFromNames(const mzComVariantArrayC& list);

    Selection& m_owner;
    bool m_highlight = false;
    tag_t m_context = NULL_TAG;
    std::vector<tag_t> m_componentPath;
    tag_t m_object = NULL_TAG;
    vectorC3d<double> m_point{0.0, 0.0, 0.0};
    tag_t m_native = NULL_TAG; // the resolved object, 0 when unresolved
};

/// The NX implementation of cadSelectionC. Reference counted; made by the selection manager, the
/// query callback and scripts through CreateSelection; NX's thread. Its class record is
/// "Selection" (parent cadSelectionC, no rows of its own); its identities "Selection" and
/// "cadSelectionC". Every hook is a traced call.
class Selection : public cadSelectionImplT<cadSelectionC> {
public:
    /// An empty selection: no context, path or object, point (0, 0, 0), highlight off.
    Selection();
    /// A selection filled from the live NX object (see SelectionImplC::fillFrom).
    explicit Selection(NXOpen::TaggedObject* object);
    ~Selection() override;

    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override;

    /// The live NX object the selection resolved to; null when it did not resolve.
    NXOpen::TaggedObject* native();

protected:
    bool onIsValid() override;
    ProxyPtrT<cadModelRepresentationC> onGetContext() override;
    int32_t onSetContext(ProxyPtrT<cadModelRepresentationC> context) override;
    mzComStringC onGetComponentPath() override;
    mzComVariantArrayC onGetComponentPathList() override;
    int32_t onSetComponentPath(mzComStringC path) override;
    int32_t onSetComponentPathList(mzComVariantArrayC pathList) override;
    ProxyPtrT<cadObjectC> onGetObject() override;
    int32_t onSetObject(ProxyPtrT<cadObjectC> object) override;
    vectorC3d<double> onGetPoint() override;
    int32_t onSetPoint(vectorC3d<double> point) override;
    int32_t onSetHighlight(bool highlight) override;

private:
    std::unique_ptr<SelectionImplC> m_strategy;
};

} // namespace KivoCadProxies::UGNX
