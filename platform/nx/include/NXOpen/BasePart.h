// Parts: file name, units, modified and read-only state, load state, history, saving and
// closing, and the part's collections. Part adds the modelling content of later layers.
#pragma once

#include "NXObject.h"
#include "PartLoadStatus.h"

#include <memory>
#include <vector>

namespace NXOpen {

namespace Assemblies {
class AssemblyManager;
class ComponentAssembly;
} // namespace Assemblies
namespace Drawings {
class DraftingDrawingSheetCollection;
class DrawingSheetCollection;
} // namespace Drawings
namespace Features {
class BaseFeatureCollection;
class Feature;
class FeatureCollection;
} // namespace Features
namespace Layer {
class LayerManager;
}
namespace Preferences {
class PartPreferences;
}
namespace PDM {
class PdmPart;
}
namespace ProductInterface {
class InterfaceObjectCollection;
}
namespace Routing {
class RouteManager;
}
namespace Mechatronics {
class GanttCollection;
class PhysicsManager;
class ProxyObjectCollection;
} // namespace Mechatronics
namespace Annotations {
class AnnotationManager;
class DimensionCollection;
class PmiManager;
} // namespace Annotations
namespace PartFamily {
class Instance;
class TemplateManager;
} // namespace PartFamily
class AxisCollection;
class ColorManager;
class BodyCollection;
class CoordinateSystemCollection;
class CurveCollection;
class DraftingManager;
class DirectionCollection;
class ExpressionCollection;
class FacetedBodyCollection;
class GatewayGroupBuilder;
class MaterialManager;
class MeasureManager;
class ModelingViewCollection;
class PlaneCollection;
class PointCollection;
class ReferenceSet;
class ScCollectorCollection;
class ScRuleFactory;
class SectionCollection;
class SketchCollection;
class UnitCollection;
class ViewCollection;
class WCS;
class XformCollection;

class BasePart : public NXObject {
public:
    enum UnitsType { UnitsInches = 0, UnitsMillimeters = 1 };

    // One event of the part's history (creation, each save).
    struct HistoryEventInformation {
        int Version = 0;
        NXString Time;
        NXString User;
        NXString Event;
    };

    explicit BasePart(tag_t tag);
    ~BasePart() override;

    /* Writes the part file; failures are entries of the returned status (caller deletes it).
       Fires the part-save callbacks. closeAfterSave closes the part after a good save. */
    PartSaveStatus* Save(bool saveComponents, bool closeAfterSave);
    /* Writes under a new name and renames the part in the session. */
    PartSaveStatus* SaveAs(const NXString& newFileName);
    /* Unloads the part (with wholeTree also the parts of its components); modified parts are
       closed only with closeModified. */
    void Close(bool wholeTree, bool closeModified);

    bool IsModified() const;
    bool IsReadOnly() const;
    bool IsFullyLoaded() const;
    PartLoadStatus* LoadFully();
    PartLoadStatus* LoadThisPartFully();
    /* Takes the part off the screen: it stays loaded and unchanged (its modified flag too).
       When it is the display part, the next loaded part takes that place (and the work part's
       when the work part was it), as at a close. */
    void Undisplay();
    NXString FullPath() const;
    NXString Leaf() const;
    UnitsType Units() const;
    /* Gives a part made without a file (or a template copy) its file name. */
    void AssignPermanentName(const NXString& newFileName);
    std::vector<HistoryEventInformation> GetHistoryInformation() const;
    /* The part's Teamcenter side; nullptr while Teamcenter is not active. */
    PDM::PdmPart* PDMPart();
    /* A builder of a new group (group nullptr) or over a group of the part
       (GatewayGroupBuilder.h). */
    GatewayGroupBuilder* CreateGatewayGroupBuilder(NXObject* group);

    ExpressionCollection* Expressions();
    NXOpen::UnitCollection* UnitCollection();

    // Assemblies (ComponentAssembly.cpp, ReferenceSet.cpp).
    Assemblies::ComponentAssembly* ComponentAssembly();
    /* A new reference set without a name or members. */
    ReferenceSet* CreateReferenceSet();
    void DeleteReferenceSet(ReferenceSet* referenceSet);
    /* The part's reference sets in creation order ("Entire Part" and "Empty" are not ones). */
    std::vector<ReferenceSet*> GetAllReferenceSets();

    // Modelling: features, the objects builders take, sections and rules, preferences.
    Features::FeatureCollection* Features();
    /* The builders of curve features (the same collection as Features). */
    Features::BaseFeatureCollection* BaseFeatures();
    PointCollection* Points();
    DirectionCollection* Directions();
    AxisCollection* Axes();
    PlaneCollection* Planes();
    XformCollection* Xforms();
    CoordinateSystemCollection* CoordinateSystems();
    CurveCollection* Curves();
    SketchCollection* Sketches();
    SectionCollection* Sections();
    NXOpen::ScRuleFactory* ScRuleFactory();
    ScCollectorCollection* ScCollectors();
    Preferences::PartPreferences* Preferences();
    NXOpen::WCS* WCS();
    /* The session's palette colours, found by name. */
    ColorManager* Colors();
    /* The part's work layer and layer states. */
    Layer::LayerManager* Layers();
    /* The part's views (ViewCollection.h). */
    ViewCollection* Views();
    ModelingViewCollection* ModelingViews();

private:
    struct modelingC;
    std::unique_ptr<ExpressionCollection> m_expressions;
    std::unique_ptr<NXOpen::UnitCollection> m_units;
    std::unique_ptr<modelingC> m_modeling;
    std::unique_ptr<ModelingViewCollection> m_views;
};

// One entry of a part's update status report: a feature whose last build failed or warned,
// its name (without timestamp) and the message.
struct UpdateStatusEntry {
    Features::Feature* Feature = nullptr;
    NXString Text1;
    NXString Text2;
};

class Part : public BasePart {
public:
    explicit Part(tag_t tag);
    ~Part() override;

    BodyCollection* Bodies();
    NXOpen::MeasureManager* MeasureManager();
    /* The part's physical materials (PhysicalMaterialCollection.h). */
    NXOpen::MaterialManager* MaterialManager();
    /* The features whose last build failed or warned (a broken hole ...), in feature-list
       order. */
    std::vector<UpdateStatusEntry> GetUpdateStatusReport();
    /* Faceted models of the bodies and bodies imported from STL files. */
    FacetedBodyCollection* FacetedBodies();
    /* (ComponentAssembly.cpp) */
    Assemblies::AssemblyManager* AssemblyManager();
    // Drawings and drafting (Drawings/DrawingSheet.h).
    Drawings::DraftingDrawingSheetCollection* DraftingDrawingSheets();
    Drawings::DrawingSheetCollection* DrawingSheets();
    DraftingManager* Drafting();
    // Part families (PartFamily/TemplateManager.h).
    /* A new manager of the part's family; the caller deletes it. */
    PartFamily::TemplateManager* NewPartFamilyTemplateManager();
    /* The family-instance object of a member part, nullptr for another part. */
    PartFamily::Instance* GetFamilyInstance();
    /* The objects the part offers to assemblies (ProductInterface/InterfaceObjectCollection.h). */
    ProductInterface::InterfaceObjectCollection* ProductInterface();
    /* Ports and anchors (Routing/RouteManager.h). */
    Routing::RouteManager* RouteManager();
    // PMI (Annotations/…); its views are the part's (BasePart::Views).
    Annotations::DimensionCollection* Dimensions();
    Annotations::AnnotationManager* Annotations();
    Annotations::PmiManager* PmiManager();
    // Mechatronics (Mechatronics/PhysicsManager.h).
    Mechatronics::PhysicsManager* PhysicsManager();
    Mechatronics::ProxyObjectCollection* ProxyObjectCollection();
    Mechatronics::GanttCollection* GanttCollection();

private:
    std::unique_ptr<BodyCollection> m_bodies;
    std::unique_ptr<NXOpen::MeasureManager> m_measure;
    std::unique_ptr<FacetedBodyCollection> m_facetedBodies;
    std::unique_ptr<Assemblies::AssemblyManager> m_assemblyManager;
};

} // namespace NXOpen
