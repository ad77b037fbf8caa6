// Queries of the NX stand-in's state for tests (namespace inspect): captures of the user
// interface, undo marks, allocations, the call journal, attributes, expressions and layers,
// bodies and features, components, constraints and reference sets. Used only by tests and the host
// program.
#pragma once

#include "../uf_defs.h"
#include "../uf_weight.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace nxstandin::inspect {

struct undoMarkInfoC {
    int id = 0;
    bool visible = false;
    std::string name;
};

std::vector<std::string> syslog();
std::string listing();
std::string statusLine();
std::string cueLine();
bool stoplight();
/* Locks taken minus locks released; 0 when every lock was balanced. */
int lockDepth();
/* Every unlock request, also of an unlocked UI. */
int unlockCount();
/* The absolute file of every part read from disk in this session (opened or loaded as a
   component), in the order read. */
std::vector<std::string> partFilesOpened();
/* The absolute file of every part written to disk in this session (saved, saved as, or made from
   a template at a file name), in the order written. */
std::vector<std::string> partFilesWritten();
/* The note testctl::notePartFile wrote into the part file; "" when it holds none or is no part
   file. */
std::string partFileNote(const std::string& partFile);
/* The reasons of the registered part-save callbacks, in registration order. */
std::vector<int> saveCallbackReasons();
/* The reasons of the part-save callbacks removed, in removal order. */
std::vector<int> removedSaveCallbackReasons();
std::vector<undoMarkInfoC> undoMarks();
/* True while UF_DISP_set_display suppresses the display. */
bool displaySuppressed();
int displayRegenerations();
int viewRegenerations();
int dialogAreaDismissals();

// A user attribute of an object or part; values as texts (reals %.14g, booleans TRUE/FALSE),
// one per array element.
struct attributeInfoC {
    std::string title;
    int type = 0; // NXObject::AttributeType
    std::vector<std::string> values;
    bool isArray = false;
    std::string category;
    std::string unit;
    bool locked = false;
};

struct expressionInfoC {
    tag_t tag = NULL_TAG;
    std::string name;
    std::string type; // "Number", "String" ...
    std::string rhs;
    std::string unit;
    bool system = false;
};

struct layerCategoryInfoC {
    std::string name;
    std::string description;
    std::vector<int> layers;
};

struct layersInfoC {
    int workLayer = 0;
    std::map<int, int> states; // layer -> UF_LAYER_* status, for the layers not active
    std::vector<layerCategoryInfoC> categories;
};

std::vector<attributeInfoC> attributes(tag_t object);
/* The expressions of the part in creation order. */
std::vector<expressionInfoC> expressions(tag_t part);
layersInfoC layers(tag_t part);
/* Where the object's name shows, when it was placed. */
std::optional<std::array<double, 3>> nameLocation(tag_t object);

// A body as measured in its part's own numbers: volume, area and box in the part's unit (mm^3,
// mm^2, mm in a millimetre part; in^3, in^2, in in an inch part), as NX stores them.
struct bodyInfoC {
    tag_t tag = NULL_TAG;
    double volume = 0.0;         // cubic part units
    double area = 0.0;           // square part units
    std::array<double, 6> box{}; // min x y z, max x y z, part units
    int faceCount = 0;
    std::map<int, int> faceTypes; // UF_MODL_*_FACE -> count
    int edgeCount = 0;            // visible edges (no seams)
    std::map<int, int> edgeTypes; // UF_MODL_*_EDGE -> count
    int vertexCount = 0;          // vertices of the visible edges
    int layer = 0;
    int color = 0;
    double density = 0.0; // kg/mm^3
};

struct featureInfoC {
    tag_t tag = NULL_TAG;
    std::string type;
    std::string name; // as UF_MODL_ask_feat_name answers it
    int timestamp = 0;
    bool suppressed = false;
    std::vector<std::string> errors;
    std::vector<tag_t> members; // a feature set's ("FSET") features, NULL_TAG when gone
};

// A component of a part's tree, parents before children.
struct componentInfoC {
    tag_t tag = NULL_TAG;
    std::string name;
    std::string file;
    std::string refset;
    bool suppressed = false;
    bool positionOverride = false; // its position is kept in the work component's context
    bool loaded = false;
    int depth = 1;                      // 1 directly below the root
    std::array<double, 16> transform{}; // the occurrence transform, row by row (axes as columns)
};

struct constraintInfoC {
    tag_t tag = NULL_TAG;
    int type = 0;
    int alignment = 0;
    double value = 0.0;
    bool suppressed = false;
    bool persistent = true;
    std::vector<tag_t> movables; // per reference: the component (NULL_TAG when gone)
    std::vector<tag_t> geometry; // per reference: the geometry (NULL_TAG when gone or hidden)
    std::vector<bool> fixHints;
    std::vector<bool> usesAxis; // per reference
    std::string valueText;      // the right-hand side of its expression
    bool lowerEnabled = false, upperEnabled = false;
    std::string lowerText, upperText; // the limits' right-hand sides, "" when unset
    bool expressionDriven = false;
};

// What the positioner of a part did in this session (the stand-in keeps it in this form).
struct positionerInfoC {
    bool constraintMode = false; // between BeginAssemblyConstraints and EndAssemblyConstraints
    bool networkEstablished = false;
    bool moveObjects = false;
    int solves = 0;
    bool lastSolveConverged = true;
    int resetDisplays = 0;
    int appliesToModel = 0;
};

struct refsetInfoC {
    tag_t tag = NULL_TAG;
    std::string name;
    std::vector<tag_t> members;
};

std::vector<componentInfoC> components(tag_t part);
std::vector<constraintInfoC> constraints(tag_t part);
positionerInfoC positioner(tag_t part);
std::vector<refsetInfoC> refsets(tag_t part);

/* The bodies of the part in creation order, measured now. */
std::vector<bodyInfoC> bodies(tag_t part);
/* The features of the part in feature-list order. */
std::vector<featureInfoC> features(tag_t part);
/* The objects the rules of a section (UF_MODL_create_section) name, in rule order. */
std::vector<tag_t> sectionObjects(tag_t section);
struct threadInfoC {
    tag_t feature = NULL_TAG;
    tag_t cylinderFace = NULL_TAG; // NULL_TAG when the face is gone
    tag_t startFace = NULL_TAG;    // a planar face or a datum plane
    std::array<double, 3> axis{};
    int rotation = 0;
    int lengthFlag = 0;
    int internal = 0;
    int starts = 0;
    std::string length, form, method, majorDiameter, minorDiameter, tappedDiameter, pitch, angle;
    int layer = 0;
};

/* The symbolic threads of the part in feature-list order. */
std::vector<threadInfoC> threads(tag_t part);

// The settings of the last JT export (its placeholder file holds the same).
struct jtSettingsInfoC {
    struct lodC {
        int tessOption = 0;
        double chordal = 0.0;
        double angular = 0.0;
        double simplify = 0.0;
        double advancedCompression = 0.0;
    };
    bool exported = false; // false until a JT export ran in this session
    std::string part;      // the work part's full path
    std::string outputFile, configFile, lightweightLabel;
    bool appendRefset = false, autoLowLod = false, mergeSolids = false, preciseGeometry = false;
    int fileStructure = 0, jtWrite = 0, includePmi = 0, tessOption = 0;
    std::vector<lodC> lods;
};

jtSettingsInfoC lastJtSettings();

// The settings of the last STEP or IGES import committed in this session (also one that failed).
struct importSettingsInfoC {
    std::string kind; // "STEP" or "IGES"; "" until an import was committed
    std::string inputFile, outputFile, settingsFile;
    int importTo = 0; // BaseImporter::ImportToOption
};

importSettingsInfoC lastImportSettings();

// A UDF instance as UF_MODL_create_instantiated_udf recorded it.
struct udfInstanceInfoC {
    tag_t feature = NULL_TAG;
    std::string definitionPart; // the full path of the definition part
    std::string cgm;
    std::vector<tag_t> parents;           // the new parents, in the definition's order
    std::vector<std::string> expressions; // "name=rhs" in the definition's order
    bool positioned = false; // a positioning routine was registered at the instantiation
};

/* The UDF instances of the part in feature-list order. */
std::vector<udfInstanceInfoC> udfInstances(tag_t part);
/* True while a UDF positioning routine is registered. */
bool udfPositioningRegistered();

// The Teamcenter database as tests see it.
struct pdmDatasetInfoC {
    std::string type; // "master", "altrep"
    std::string name;
    std::string file; // the vault path of its part file, "" when it has none
};
struct pdmRevisionInfoC {
    std::string id;
    std::vector<pdmDatasetInfoC> datasets;
};
struct pdmItemInfoC {
    std::string number;
    std::string type;
    std::map<std::string, std::string> attributes; // DB_PART_NAME ...
    std::vector<pdmRevisionInfoC> revisions;
    std::string folder; // the path of the folder holding it ("" for the root)
};
struct pdmCheckinInfoC {
    std::vector<std::string> parts;
    std::vector<bool> flags;
};
struct pdmServerCallInfoC {
    int function = 0;
    std::string input;
};
struct pdmProjectInfoC {
    std::vector<std::string> objects;
    std::vector<int> types;
    std::vector<std::string> projects;
    std::vector<int> states;
};
struct pdmInfoC {
    bool active = false;
    std::string vault;
    bool autolock = false;
    std::string configRule;
    std::string defaultFolder; // its path, "" for none
    std::vector<pdmItemInfoC> items;
    std::vector<pdmCheckinInfoC> checkins;
    std::vector<pdmServerCallInfoC> serverCalls;
    std::vector<pdmProjectInfoC> projects;
    // The SynchroniseOnLoad preference as it stood when each part was read from its file.
    std::vector<int> synchroniseOnLoadAtLoads;
};

pdmInfoC pdm();
/* The weight record the part was given (UF_WEIGHT_assert_part_props), nullopt when none. */
std::optional<UF_WEIGHT_properties_t> assertedWeight(tag_t part);

// Notes of a part and the session's drafting state.
struct noteInfoC {
    tag_t tag = NULL_TAG;
    std::vector<std::string> lines;
    std::array<double, 3> position{};
    int orientation = 0;
    std::map<int, int> integers; // the text preferences in force: entries 30 and 89
    std::map<int, double> reals; // entries 3, 44 and 45
};
struct drawingSheetInfoC {
    tag_t tag = NULL_TAG;
    std::string name;
    int standardSize = 0;
    double scale = 0.0, numerator = 0.0, denominator = 0.0;
    int projectionAngle = 0;
    int opens = 0;       // DrawingSheet::Open calls
    int activations = 0; // DrawingSheet::ActivateForSketching calls
};
struct draftingInfoC {
    std::vector<noteInfoC> notes;          // creation order
    std::vector<drawingSheetInfoC> sheets; // creation order
    tag_t currentSheet = NULL_TAG;         // of the part
    int preferenceSets = 0;                // calls of UF_DRF_set_preferences
    int displayState = 0;                  // UF_DRAW_MODEL_VIEW / UF_DRAW_DRAWING_VIEW
    int draftingEntries = 0;               // DraftingManager::EnterDraftingApplication calls
};

draftingInfoC drafting(tag_t part);

// An object of a data-only recording model (PMI, routing, mechatronics) as it was recorded:
// its settings in the order they were made, values as texts (reals %.17g, points "x y z",
// objects "#<tag>").
struct recordedObjectInfoC {
    tag_t tag = NULL_TAG;
    int type = 0;
    std::string name;
    std::vector<std::pair<std::string, std::string>> values;

    /* The last value of a setting, "" when none. */
    std::string last(const std::string& setting) const {
        for (auto it = values.rbegin(); it != values.rend(); ++it) {
            if (it->first == setting) {
                return it->second;
            }
        }
        return {};
    }
    /* Every value of a setting, in order. */
    std::vector<std::string> all(const std::string& setting) const {
        std::vector<std::string> found;
        for (const auto& [key, value] : values) {
            if (key == setting) {
                found.push_back(value);
            }
        }
        return found;
    }
};

// The part-family side of a part: its table (a template) or its link (a member).
struct familyTableInfoC {
    struct columnC {
        std::string name;
        int type = 0;
    };
    struct rowC {
        std::string name;
        std::vector<std::string> cells;
    };
    tag_t family = NULL_TAG; // NULL_TAG: the part is no template
    std::vector<columnC> columns;
    std::vector<rowC> rows;
    std::string saveDirectory;
    int appliedRow = -1;
    std::string memberOf; // a member's template file, "" for another part
    int memberRow = -1;
};

familyTableInfoC familyTable(tag_t part);

/* PMI dimensions and coordinate notes of the part, in creation order. */
std::vector<recordedObjectInfoC> pmiObjects(tag_t part);
/* Routing ports and anchors of the part, in creation order. */
std::vector<recordedObjectInfoC> routingObjects(tag_t part);
/* Mechatronics objects of the part (rigid bodies, joints, controls ...), in creation order. */
std::vector<recordedObjectInfoC> mcdObjects(tag_t part);
/* The objects of the part's product interface, in the order they were added. */
std::vector<tag_t> productInterface(tag_t part);

/* NX-allocated blocks not yet freed by the caller. */
size_t liveAllocations();
/* Lists made by UF_MODL_create_list not yet deleted. */
size_t liveLists();
/* Builders created and not yet destroyed. */
int liveBuilders();
std::vector<std::string> callJournal();
/* The part file text the part would be saved as now. */
std::string partFileText(tag_t part);

// The display properties of one object (a body, a face ...).
struct displayInfoC {
    int color = 0;
    int translucency = 0; // 0 opaque .. 100
};
displayInfoC display(tag_t object);

} // namespace nxstandin::inspect
