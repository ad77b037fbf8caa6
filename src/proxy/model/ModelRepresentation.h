// KivoCadProxies::UGNX::ModelRepresentation, the NX model representation (an ordinary part, a
// part-family instance or one row of a family table whose member is not loaded), with its
// strategies: ModelRepresentationImplC, NX3dModelRepresentationImplC and the two concrete
// ones, GenericModelRepresentationImplC and FamilyModelRepresentationImplC.
#pragma once

#include "proxies/getActiveScriptingRoot.h"
#include "proxy/model/modelImplT.h"

#include "uf_defs.h"
#include "uf_weight.h"

#include <cstdint>
#include <memory>

namespace NXOpen {
class NXObject;
}

namespace KivoCadProxies::UGNX {

class ModelRepresentation;

/// The strategy base: the owner (not counted), the tag, the member-row flag and row index, and
/// the mass-properties cache (zero-filled). The level-of-detail and view names are empty for a
/// valid representation or a row, else "Representation Handle Is Not Valid.".
class ModelRepresentationImplC {
public:
    ModelRepresentationImplC(ModelRepresentation& owner, tag_t tag)
        : m_owner(owner), m_pHandle(tag) {}
    virtual ~ModelRepresentationImplC() = default;
    ModelRepresentationImplC(const ModelRepresentationImplC&) = delete;
    ModelRepresentationImplC& operator=(const ModelRepresentationImplC&) = delete;

    tag_t tag() const { return m_pHandle; }
    int32_t rowIndex() const { return m_rowIndex; }

    virtual bool isValid() = 0;
    virtual bool isFamilyTableMember() { return m_isFamilyTableMember; }
    virtual mzComVariantArrayC getAttributesFilteredByFlags(int32_t, int32_t, int32_t) = 0;
    virtual mzComVariantArrayC getAttributesFilteredByName(const mzComStringC&) = 0;
    virtual ProxyPtrT<cadAttributeC> addAttribute(const mzComStringC&, int32_t, int32_t,
                                                  const mzComVariantC&) = 0;
    virtual ProxyPtrT<cadModelDefinitionC> getOwner() = 0;
    virtual mzComStringC getFamilyTableMemberName() = 0;
    virtual mzComStringC getLevelOfDetailName();
    virtual mzComStringC getViewName();
    virtual int32_t getRepresentationType() = 0;
    virtual bool isGroupExisting(const mzComStringC&) = 0;
    virtual int32_t createGroup(const mzComStringC&, const mzComVariantArrayC&) = 0;
    virtual int32_t destroyGroup(const mzComStringC&) = 0;
    virtual mzComVariantArrayC getFeatures() = 0;
    virtual ProxyPtrT<cadFeatureDefinitionC> getFeatureByName(const mzComStringC&) = 0;
    virtual mzComVariantArrayC getComponents() = 0;
    virtual bool canExportToFormat(const mzComStringC&) = 0;
    virtual int32_t exportToFile(const mzComStringC&, const mzComStringC&, const mzIDispatchC&) = 0;
    virtual int32_t exportToFiles(const mzComVariantArrayC&, const mzComVariantArrayC&,
                                  const mzComVariantArrayC&) = 0;
    virtual int32_t regenerate() = 0;
    virtual ProxyPtrT<cadCsysFeatureDefinitionC> createAbsoluteCsys(const mzComStringC&,
                                                                    const matrixC4x4<double>&) = 0;
    virtual ProxyPtrT<cadPlaneFeatureDefinitionC>
    createAbsolutePlane(const mzComStringC&, const matrixC4x4<double>&) = 0;
    virtual ProxyPtrT<cadAxisFeatureDefinitionC>
    createAbsoluteAxis(const mzComStringC&, const vectorC3d<double>&, const vectorC3d<double>&) = 0;
    virtual ProxyPtrT<cadPlaneFeatureDefinitionC>
    createCsysOffsetPlane(const mzComStringC&, const ProxyPtrT<cadCsysFeatureDefinitionC>&, int32_t,
                          double) = 0;
    virtual ProxyPtrT<cadModelRepresentationGeometryC> getGeometry() = 0;
    virtual bool isEditable() = 0;

protected:
    ModelRepresentation& m_owner;
    tag_t m_pHandle;
    bool m_isFamilyTableMember = false;
    int32_t m_rowIndex = -1;
    UF_WEIGHT_properties_t m_massProperties{};
};

/// The operations every NX 3D part shares. Validity: the tag names an NX object, or (not 0) a
/// family-instance object NX knows a family for. Regenerate updates NX's model: 1 when the
/// update succeeds, 0 when it fails, "Call Failed. Representation Handle Is Not Valid." for an
/// invalid representation. The geometry is made by the representation-geometry maker.
/// Groups (representationGroups.cpp): a group is an NX group (type 15, occurrences included)
/// of the part found by name; CreateGroup groups the live objects of the NX feature
/// definitions given, in the representation's part (the work part switched quietly and
/// restored on every path): 1 for an empty list or a committed group, 0 when an element is no
/// NX feature definition or no element is alive. DestroyGroup ungroups ("Couldn't find group
/// with given name"). Datum features (representationDatums.cpp) are created in the
/// representation's part (the work part switched for the call), degenerate input refused
/// before NX is asked. Content (representationContent.cpp): features, one feature or component
/// by name, components. The exports are those of representationExport.h. The attribute lists
/// and lookups are those of attributeLists.h (an invalid representation answers empty ones);
/// their mass properties are fetched once and kept until Regenerate. AddAttribute here answers
/// "Invalid Operation" (the concrete strategies give their own).
class NX3dModelRepresentationImplC : public ModelRepresentationImplC {
public:
    using ModelRepresentationImplC::ModelRepresentationImplC;

    bool isValid() override;
    mzComVariantArrayC getAttributesFilteredByFlags(int32_t, int32_t, int32_t) override;
    mzComVariantArrayC getAttributesFilteredByName(const mzComStringC&) override;
    ProxyPtrT<cadAttributeC> addAttribute(const mzComStringC&, int32_t, int32_t,
                                          const mzComVariantC&) override;
    bool isGroupExisting(const mzComStringC&) override;
    int32_t createGroup(const mzComStringC&, const mzComVariantArrayC&) override;
    int32_t destroyGroup(const mzComStringC&) override;
    mzComVariantArrayC getFeatures() override;
    ProxyPtrT<cadFeatureDefinitionC> getFeatureByName(const mzComStringC&) override;
    mzComVariantArrayC getComponents() override;
    bool canExportToFormat(const mzComStringC&) override;
    int32_t exportToFile(const mzComStringC&, const mzComStringC&, const mzIDispatchC&) override;
    int32_t exportToFiles(const mzComVariantArrayC&, const mzComVariantArrayC&,
                          const mzComVariantArrayC&) override;
    int32_t regenerate() override;
    ProxyPtrT<cadCsysFeatureDefinitionC> createAbsoluteCsys(const mzComStringC&,
                                                            const matrixC4x4<double>&) override;
    ProxyPtrT<cadPlaneFeatureDefinitionC> createAbsolutePlane(const mzComStringC&,
                                                              const matrixC4x4<double>&) override;
    ProxyPtrT<cadAxisFeatureDefinitionC> createAbsoluteAxis(const mzComStringC&,
                                                            const vectorC3d<double>&,
                                                            const vectorC3d<double>&) override;
    ProxyPtrT<cadPlaneFeatureDefinitionC>
    createCsysOffsetPlane(const mzComStringC&, const ProxyPtrT<cadCsysFeatureDefinitionC>&, int32_t,
                          double) override;
    ProxyPtrT<cadModelRepresentationGeometryC> getGeometry() override;

protected:
    /// "Call Failed. Representation Handle Is Not Valid." when the representation is not valid.
    void requireValid();
};

/// An ordinary part (also a template, a component of an ordinary part, a family-instance
/// object of a template): member name the component's display name, the part's leaf or the
/// object's journal identifier; owner a model definition over the tag; type STATIC | SOLID |
/// GENERIC. Editable.
class GenericModelRepresentationImplC : public NX3dModelRepresentationImplC {
public:
    using NX3dModelRepresentationImplC::NX3dModelRepresentationImplC;

    /// attributeCreation.cpp: an attribute the object lacks is added by the owner model
    /// definition's AddAttribute (its rules and refusals); one it has is set to the value
    /// (no class check; NX's refusal throws name + ": Attribute creation failed. NX refused to
    /// write the attribute."). Either is returned owned by the representation, with the class
    /// asked for.
    ProxyPtrT<cadAttributeC> addAttribute(const mzComStringC& name, int32_t attributeClass,
                                          int32_t attributeType,
                                          const mzComVariantC& value) override;

    ProxyPtrT<cadModelDefinitionC> getOwner() override;
    mzComStringC getFamilyTableMemberName() override;
    int32_t getRepresentationType() override;
    bool isEditable() override { return true; }
};

/// A family instance, or with a row index of 0 or more the row of the template's family table
/// (the tag is the template). Member name: the row's key-column value (a row beyond the table:
/// "Couldn't Retrieve Family Table Member Name"), a component's display name, else the
/// instance's key-column value; owner the template (the instance itself, with a level-25
/// warning, when the template cannot be found; a template it loads stays loaded); type PENDING
/// | SOLID | FAMILYINSTANCE for a row, else STATIC | SOLID | FAMILYINSTANCE (GENERIC when the
/// instance is itself a template). Not editable: every operation that changes the part is
/// refused before anything else, valid or not ("Invalid Operation. Cannot create groups in
/// family table instances.", "... destroy groups ...", "Invalid Operation. Cannot create
/// features in family table instances."); IsGroupExisting still answers. A row exports as its
/// member: the member part found loaded, else made and saved beside the template as
/// GetRepresentationByName makes it, then exported as that part (a member that cannot be had
/// throws that failure); never the template's geometry.
class FamilyModelRepresentationImplC : public NX3dModelRepresentationImplC {
public:
    FamilyModelRepresentationImplC(ModelRepresentation& owner, tag_t tag, int32_t row);

    int32_t exportToFile(const mzComStringC& fileName, const mzComStringC& format,
                         const mzIDispatchC& parameters) override;

    ProxyPtrT<cadModelDefinitionC> getOwner() override;
    mzComStringC getFamilyTableMemberName() override;
    int32_t getRepresentationType() override;
    bool isEditable() override { return false; }
    /// attributeCreation.cpp: "Invalid Operation. Cannot add attribute to a family instance.".
    ProxyPtrT<cadAttributeC> addAttribute(const mzComStringC&, int32_t, int32_t,
                                          const mzComVariantC&) override;
    int32_t createGroup(const mzComStringC&, const mzComVariantArrayC&) override;
    int32_t destroyGroup(const mzComStringC&) override;
    ProxyPtrT<cadCsysFeatureDefinitionC> createAbsoluteCsys(const mzComStringC&,
                                                            const matrixC4x4<double>&) override;
    ProxyPtrT<cadPlaneFeatureDefinitionC> createAbsolutePlane(const mzComStringC&,
                                                              const matrixC4x4<double>&) override;
    ProxyPtrT<cadAxisFeatureDefinitionC> createAbsoluteAxis(const mzComStringC&,
                                                            const vectorC3d<double>&,
                                                            const vectorC3d<double>&) override;
    ProxyPtrT<cadPlaneFeatureDefinitionC>
    createCsysOffsetPlane(const mzComStringC&, const ProxyPtrT<cadCsysFeatureDefinitionC>&, int32_t,
                          double) override;

private:
    mzComStringC rowMemberName();
    mzComStringC instanceMemberName(NXOpen::NXObject* object);
};

/// The representation over a tag and a member index (-1: whatever part the tag leads to; 0 or
/// more: that row of the family of the template the tag names). The strategy is chosen once:
/// a row, or a part that is a family instance, gets the family strategy, anything else the
/// generic one; a template the construction has to load stays loaded. Reference counted; NX's
/// thread. Its class is registered as "ModelRepresentation" (no methods of its own).
class ModelRepresentation
    : public activeRootHookT<cadModelRepresentationImplT<cadModelRepresentationC>> {
public:
    ModelRepresentation(tag_t tag, int32_t memberIndex);
    ~ModelRepresentation() override;

    static const proxyClassInfo* staticClassInfo();
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }
    /// "ModelRepresentation" gives the object itself; other ids go to cadModelRepresentationC's.
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override;

    /// The strategy, for the operations of later layers and for tests.
    ModelRepresentationImplC& strategy() { return *m_strategy; }

protected:
    bool onIsValid() override;
    mzComStringC onGetName() override;
    mzComVariantArrayC onGetAttributes() override;
    mzComVariantArrayC onGetAttributesFilteredByFlags(int32_t iRequiredFlags,
                                                      int32_t iExcludedFlags,
                                                      int32_t iAtLeastOneFlags) override;
    mzComVariantArrayC onGetAttributesFilteredByName(mzComStringC name) override;
    ProxyPtrT<cadAttributeC> onAddAttribute(mzComStringC name, int32_t attributeClass,
                                            int32_t attributeType, mzComVariantC value) override;
    using cadObjectImplT<cadModelRepresentationC>::onAddAttribute;
    ProxyPtrT<cadModelDefinitionC> onGetOwner() override;
    mzComVariantArrayC onGetFeatures() override;
    ProxyPtrT<cadFeatureDefinitionC> onGetFeatureByName(mzComStringC name) override;
    mzComVariantArrayC onGetComponents() override;
    mzComStringC onGetFamilyTableMemberName() override;
    mzComStringC onGetLevelOfDetailName() override;
    mzComStringC onGetViewName() override;
    int32_t onGetRepresentationType() override;
    bool onIsGroupExisting(mzComStringC name) override;
    int32_t onCreateGroup(mzComStringC name, mzComVariantArrayC features) override;
    int32_t onDestroyGroup(mzComStringC name) override;
    bool onCanExportToFormat(mzComStringC format) override;
    int32_t onExportToFile(mzComStringC filename, mzComStringC format,
                           mzIDispatchC parameters) override;
    int32_t onExportToFiles(mzComVariantArrayC fileNames, mzComVariantArrayC format,
                            mzComVariantArrayC paramsArray) override;
    int32_t onRegenerate() override;
    ProxyPtrT<cadCsysFeatureDefinitionC> onCreateAbsoluteCsys(mzComStringC name,
                                                              matrixC4x4<double> position) override;
    ProxyPtrT<cadPlaneFeatureDefinitionC>
    onCreateAbsolutePlane(mzComStringC name, matrixC4x4<double> position) override;
    ProxyPtrT<cadAxisFeatureDefinitionC>
    onCreateAbsoluteAxis(mzComStringC name, vectorC3d<double> pPoint,
                         vectorC3d<double> pDirection) override;
    ProxyPtrT<cadPlaneFeatureDefinitionC>
    onCreateCsysOffsetPlane(mzComStringC name,
                            ProxyPtrT<cadCsysFeatureDefinitionC> csysFeatureDefinition,
                            int32_t axisNr, double offset) override;
    ProxyPtrT<cadModelRepresentationGeometryC> onGetGeometry() override;

private:
    std::unique_ptr<ModelRepresentationImplC> m_strategy;
};

/// The representation-type flag of that name as the root keeps it (GENERIC, FAMILYINSTANCE,
/// PENDING, SOLID, STATIC ...).
int32_t representationTypeFlag(const char* name);

/// Makes the registrar of the "ModelRepresentation" class (once; it lives until unload).
void makeModelLoadObjects();

} // namespace KivoCadProxies::UGNX
