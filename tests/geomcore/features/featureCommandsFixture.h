// The fixture of the feature commands' tests: a fresh NX session with a metric work part (the
// NX utility library's fixture), a neutral part parsed from text, its NX part object over the
// work part, and a 3D reader with the build's commands that runs the part's ITEMS node as the
// part command does; with readers of the NX objects the commands made.
#pragma once

#include "vormlib/ugPartC.h"

#include "model/meta/metaComC.h"
#include "model/meta/metaObjectC.h"

#include "NXOpen/Sketch.h"
#include "uf_defs.h"

#include <memory>
#include <string>
#include <vector>

#include "creationWarnings.h"
#include "nxstandin/TestQueries.h"
#include "vormlibFixture.h"

namespace featureTest {

inline constexpr double kPi = 3.141592653589793;

// Neutral text of a closed rectangle loop and of a circle loop in sketch coordinates.
std::string rectangleLoop(double x0, double y0, double x1, double y1);
std::string circleLoop(double x, double y, double radius);
// A MAT of the identity axes at the origin.
std::string placementAt(double x, double y, double z);
// One creation setting of CREAOPTS.
std::string setting(const std::string& key, const std::string& value);
// PART(NAME("<name>") ITEMS(items)).
std::string partNamed(const std::string& name, const std::string& items);
// PART(NAME("p") CREAOPTS(CREAOPTSETS(settings)) ITEMS(items)).
std::string partWithSettings(const std::string& items, const std::string& settings = "");
// SKETCH(NAME("<name>") body).
std::string sketch(const std::string& name, const std::string& body);
// The width x depth rectangle of sketch "sb" at the origin and the BASE "block" extruded from it
// by height.
std::string extrudedBlock(int width, int depth, int height);

class featureCommandsTestC : public vormlibTest::vormlibTestC {
protected:
    // Parses the PART text (its root a PART with NAME, optional CREAOPTS and ITEMS) and makes
    // the part object over it for the work part.
    void preparePart(const std::string& partText);
    // preparePart, then runItems.
    void build(const std::string& partText);
    // Runs the ITEMS node through a reader with the 3D commands (those registered first by the
    // test come before them); what a command throws passes on.
    void runItems();
    // Runs one node (a PLANE, SKETCH ...) through such a reader, with the part as build data.
    void runNode(metaTreePtrT node);
    // A command the next runItems registers ahead of the build's own (the reader owns it).
    void addCommandFirst(metaComC* command) { m_extraCommands.push_back(command); }

    // A new part of its own file made NX's display and work part, for one case of a table.
    void freshPart(const std::string& name);
    // NX's work part now.
    static tag_t current();

    ugPartC& part() { return *m_part; }
    metaObjectC& tree() { return m_tree; }
    metaTreePtrT itemsNode();

    std::vector<nxstandin::inspect::bodyInfoC> bodies() const;
    double totalVolume() const;
    // The features of the work part whose stand-in type is type ("EXTRUDED", "SKETCH" ...).
    std::vector<nxstandin::inspect::featureInfoC> featuresOfType(const std::string& type) const;
    // Objects of the NX type in the work part.
    std::vector<tag_t> objectsOfType(int type) const;
    // The boolean NX reports for the feature (UF_NULLSIGN, UF_POSITIVE, UF_NEGATIVE).
    static int booleanOf(tag_t feature);
    // The record of the feature or sketch of that name; empty tags when there is none.
    tagEntryS featureRecord(const std::string& name) const;
    tagEntryS sketchRecord(const std::string& name) const;
    // The NX sketch recorded first for the neutral sketch, or null.
    NXOpen::Sketch* recordedSketch(const std::string& name) const;
    std::vector<vormlibTest::warningS> warnings() const { return vormlibTest::warningsIn(lines()); }

private:
    metaObjectC m_tree;
    std::unique_ptr<ugPartC> m_part;
    std::vector<metaComC*> m_extraCommands;
};

} // namespace featureTest
