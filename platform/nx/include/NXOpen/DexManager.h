// Data exchange: importers of STEP AP214 and IGES files (solids become "BREP" features, in a new
// part saved as the output file or in the work part) and creators of binary STL and STEP AP214
// files. Builders are freed with Destroy; a failing Commit throws NXException.
#pragma once

#include "Builder.h"
#include "NXString.h"

#include <vector>

namespace NXOpen {

class Body;
class NXObject;

// The kinds of objects an import or export takes (only solids carry geometry here).
class ObjectTypeSelector {
public:
    void SetCurves(bool on) { m_curves = on; }
    void SetSurfaces(bool on) { m_surfaces = on; }
    void SetSolids(bool on) { m_solids = on; }
    void SetAnnotations(bool on) { m_annotations = on; }
    void SetStructures(bool on) { m_structures = on; }
    void SetPmiData(bool on) { m_pmi = on; }
    bool Curves() const { return m_curves; }
    bool Surfaces() const { return m_surfaces; }
    bool Solids() const { return m_solids; }
    bool Annotations() const { return m_annotations; }
    bool Structures() const { return m_structures; }
    bool PmiData() const { return m_pmi; }

private:
    bool m_curves = false;
    bool m_surfaces = false;
    bool m_solids = true;
    bool m_annotations = false;
    bool m_structures = false;
    bool m_pmi = false;
};

// The objects an export takes.
class ObjectSelector {
public:
    void Add(NXObject* object);
    void Add(const std::vector<Body*>& bodies);
    const std::vector<NXObject*>& Objects() const { return m_objects; }

private:
    std::vector<NXObject*> m_objects;
};

class DexBuilder : public Builder {
public:
    using Builder::Builder;
    /* The stand-in translates at once; the flag is recorded. */
    void SetProcessHoldFlag(bool hold) { m_hold = hold; }
    bool ProcessHoldFlag() const { return m_hold; }
    void SetSettingsFile(const NXString& file) { m_settings = file; }
    NXString SettingsFile() const { return m_settings; }

protected:
    /* A settings file that is named but does not exist throws NX_ERR_SETTINGS_FILE. */
    void checkSettings() const;

private:
    bool m_hold = false;
    NXString m_settings;
};

class BaseImporter : public DexBuilder {
public:
    enum ImportToOption { ImportToOptionNewPart = 0, ImportToOptionWorkPart = 1 };

    enum FileKind { FileKindStep = 0, FileKindIges = 1 };

    BaseImporter(tag_t part, FileKind kind) : DexBuilder(part), m_kind(kind) {}
    void SetInputFile(const NXString& file) { m_input = file; }
    NXString InputFile() const { return m_input; }
    /* The part file a new part is saved as. */
    void SetOutputFile(const NXString& file) { m_output = file; }
    NXString OutputFile() const { return m_output; }
    ObjectTypeSelector* ObjectTypes() { return &m_types; }
    void SetImportTo(ImportToOption to) { m_to = to; }
    /* After an import into a new part: keep the part loaded (true) or close it. */
    void SetFileOpenFlag(bool open) { m_open = open; }
    void SetLayerDefault(int layer) { m_layer = layer; }

    /* Reads the file; answers the first new body (nullptr when the import made none). An
       unreadable file throws NX_ERR_IMPORT_FAILED and makes nothing. A STEP import with an
       output file leaves the translator's log beside it (the output's name with ".log"). */
    NXObject* Commit() override;

protected:
    /* Whether the import is asked to keep a file's assembly structure. */
    virtual bool keepsAssemblyStructure() const { return false; }

private:
    FileKind m_kind;
    NXString m_input;
    NXString m_output;
    ObjectTypeSelector m_types;
    ImportToOption m_to = ImportToOptionNewPart;
    bool m_open = false;
    int m_layer = 1;
};

class Step214Importer : public BaseImporter {
public:
    explicit Step214Importer(tag_t part) : BaseImporter(part, FileKindStep) {}
    /* An assembly is always imported flattened, its solids as bodies of one part at their
       places; asked to keep the structure (false, the default), the import says in its
       translator log that it flattened the assembly. */
    void SetFlattenAssembly(bool flatten) { m_flatten = flatten; }
    bool FlattenAssembly() const { return m_flatten; }

protected:
    bool keepsAssemblyStructure() const override { return !m_flatten; }

private:
    bool m_flatten = false;
};

class IgesImporter : public BaseImporter {
public:
    explicit IgesImporter(tag_t part) : BaseImporter(part, FileKindIges) {
        SetImportTo(ImportToOptionWorkPart);
    }
    void SetGeomFixupTol(double tolerance) { m_fixup = tolerance; }

private:
    double m_fixup = 0.0;
};

class StlCreator : public DexBuilder {
public:
    enum OutputTypes { OutputTypesBinary = 0, OutputTypesText = 1 };

    using DexBuilder::DexBuilder;
    void SetAutoNormalGen(bool on) { m_autoNormals = on; }
    /* The text at the start of the 80-byte header. */
    void SetHeaderInfo(const NXString& text) { m_header = text; }
    void SetOutputFile(const NXString& file) { m_output = file; }
    void SetOutputType(OutputTypes type) { m_type = type; }
    ObjectSelector* ExportSelectionBlock() { return &m_objects; }
    /* Writes the facets of the selected bodies; nothing selected throws NX_ERR_NOTHING_TO_EXPORT.
       Answers nullptr (an export makes no object). */
    NXObject* Commit() override;

private:
    bool m_autoNormals = false;
    NXString m_header;
    NXString m_output;
    OutputTypes m_type = OutputTypesBinary;
    ObjectSelector m_objects;
};

class StepCreator : public DexBuilder {
public:
    enum ExportFromOption { ExportFromOptionDisplayPart = 0, ExportFromOptionExistingPart = 1 };

    using DexBuilder::DexBuilder;
    void SetExportFrom(ExportFromOption from) { m_from = from; }
    /* The part to export (a loaded part's full path or file name). */
    void SetInputFile(const NXString& file) { m_input = file; }
    void SetOutputFile(const NXString& file) { m_output = file; }
    /* Layers whose bodies are exported: "1-256", "1-3,5,7-8" ... */
    void SetLayerMask(const NXString& mask) { m_mask = mask; }
    ObjectTypeSelector* ObjectTypes() { return &m_types; }
    void SetFileSaveFlag(bool save) { m_save = save; }
    /* Writes the part's solids on the mask's layers; the header carries the time of the part's
       last saved version, so the same part gives the same file. Answers nullptr. */
    NXObject* Commit() override;

private:
    ExportFromOption m_from = ExportFromOptionDisplayPart;
    NXString m_input;
    NXString m_output;
    NXString m_mask{"1-256"};
    ObjectTypeSelector m_types;
    bool m_save = false;
};

class DexManager {
public:
    Step214Importer* CreateStep214Importer();
    IgesImporter* CreateIgesImporter();
    StlCreator* CreateStlCreator();
    StepCreator* CreateStepCreator();
};

} // namespace NXOpen
