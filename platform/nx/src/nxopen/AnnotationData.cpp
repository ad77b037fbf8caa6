// The values PMI is made of.
#include "NXOpen/Annotations/AnnotationData.h"
#include "NXOpen/View.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Preferences.h"
#include "nxopen/partFronts.h"
#include "nxopen/proxies.h"
#include "records/recordedObjects.h"
#include "session/entryGuard.h"

using namespace nxstandin;

namespace NXOpen {

namespace Annotations {

void RecordedValues::Record(const std::string& setting, const std::string& value) {
    m_values.emplace_back(setting, value);
}

void RecordedValues::Record(const std::string& setting, const Point3d& point) {
    openCall("RecordedValues::Record", [&](sessionC&) {
        Record(setting,
               recordedReal(point.X) + " " + recordedReal(point.Y) + " " + recordedReal(point.Z));
    });
}

void RecordedValues::Record(const std::string& setting, const NXObject* object) {
    openCall("RecordedValues::Record", [&](sessionC&) {
        Record(setting, object ? "#" + std::to_string(object->Tag()) : std::string("#0"));
    });
}

void RecordedValues::Record(const std::string& setting, double value) {
    openCall("RecordedValues::Record", [&](sessionC&) { Record(setting, recordedReal(value)); });
}

void RecordedValues::Append(const std::string& prefix, const RecordedValues& other) {
    for (const auto& [setting, value] : other.Values()) {
        m_values.emplace_back(prefix + setting, value);
    }
}

void Associativity::SetObjectView(View* view) {
    openCall("Associativity::SetObjectView",
             [&](sessionC&) { Record("objectView", static_cast<const NXObject*>(view)); });
}
void Associativity::SetPointOption(int option) {
    openCall("Associativity::SetPointOption",
             [&](sessionC&) { Record("pointOption", std::to_string(option)); });
}
void Associativity::SetFirstObject(NXObject* object) {
    openCall("Associativity::SetFirstObject", [&](sessionC&) { Record("firstObject", object); });
}
void Associativity::SetSecondObject(NXObject* object) {
    openCall("Associativity::SetSecondObject", [&](sessionC&) { Record("secondObject", object); });
}
void Associativity::SetPickPoint(const Point3d& point) {
    openCall("Associativity::SetPickPoint", [&](sessionC&) { Record("pickPoint", point); });
}

void AppendedText::SetBeforeText(const std::vector<NXString>& lines) {
    openCall("AppendedText::SetBeforeText", [&](sessionC&) {
        for (const NXString& line : lines) {
            Record("beforeText", line.str());
        }
    });
}

void AppendedText::SetAfterText(const std::vector<NXString>& lines) {
    openCall("AppendedText::SetAfterText", [&](sessionC&) {
        for (const NXString& line : lines) {
            Record("afterText", line.str());
        }
    });
}

void LetteringPreferences::SetAlignmentPosition(int position) {
    openCall("LetteringPreferences::SetAlignmentPosition", [&](sessionC&) {
        if (position < 1 || position > 9) {
            fail(NX_ERR_INVALID_ARGUMENT, "alignment position " + std::to_string(position));
        }
        m_alignment = position;
        Record("alignment", std::to_string(position));
    });
}

void LeaderData::SetStubSize(double size) {
    openCall("LeaderData::SetStubSize", [&](sessionC&) { Record("stubSize", size); });
}
void LeaderData::SetStubSide(int side) {
    openCall("LeaderData::SetStubSide",
             [&](sessionC&) { Record("stubSide", std::to_string(side)); });
}
void LeaderData::SetArrowhead(int arrowhead) {
    openCall("LeaderData::SetArrowhead",
             [&](sessionC&) { Record("arrowhead", std::to_string(arrowhead)); });
}
void LeaderData::SetVerticalAttachment(int attachment) {
    openCall("LeaderData::SetVerticalAttachment",
             [&](sessionC&) { Record("verticalAttachment", std::to_string(attachment)); });
}

void DimensionData::SetAssociativity(int index,
                                     const std::vector<Associativity*>& associativities) {
    openCall("DimensionData::SetAssociativity", [&](sessionC&) {
        if (index != 1 && index != 2) {
            fail(NX_ERR_INVALID_ARGUMENT, "associativity " + std::to_string(index));
        }
        std::string prefix = "associativity" + std::to_string(index) + ".";
        Record("associativity", std::to_string(index));
        for (const Associativity* associativity : associativities) {
            Append(prefix, *required(associativity, "associativity"));
        }
    });
}

void DimensionData::SetLetteringPreferences(LetteringPreferences* preferences) {
    openCall("DimensionData::SetLetteringPreferences", [&](sessionC&) {
        Record("alignment",
               std::to_string(required(preferences, "preferences")->AlignmentPosition()));
    });
}

void DimensionData::SetAppendedText(AppendedText* text) {
    openCall("DimensionData::SetAppendedText",
             [&](sessionC&) { Append("", *required(text, "appended text")); });
}

template <class T> T* AnnotationManager::keep() {
    m_values.push_back(std::make_unique<T>());
    return static_cast<T*>(m_values.back().get());
}

DimensionData* AnnotationManager::NewDimensionData() {
    return openCall("AnnotationManager::NewDimensionData",
                    [&](sessionC&) { return keep<DimensionData>(); });
}
Associativity* AnnotationManager::NewAssociativity() {
    return openCall("AnnotationManager::NewAssociativity",
                    [&](sessionC&) { return keep<Associativity>(); });
}
AppendedText* AnnotationManager::NewAppendedText() {
    return openCall("AnnotationManager::NewAppendedText",
                    [&](sessionC&) { return keep<AppendedText>(); });
}
PmiData* AnnotationManager::NewPmiData() {
    return openCall("AnnotationManager::NewPmiData", [&](sessionC&) { return keep<PmiData>(); });
}
LeaderData* AnnotationManager::CreateLeaderData() {
    return openCall("AnnotationManager::CreateLeaderData",
                    [&](sessionC&) { return keep<LeaderData>(); });
}

} // namespace Annotations

Annotations::LetteringPreferences* Preferences::AnnotationPreferences::GetLetteringPreferences() {
    return openCall("AnnotationPreferences::GetLetteringPreferences", [&](sessionC& session) {
        session.part(m_part);
        m_lettering.push_back(std::make_unique<Annotations::LetteringPreferences>());
        return m_lettering.back().get();
    });
}

Preferences::AnnotationPreferences* Preferences::PartPreferences::Annotation() {
    return openCall("PartPreferences::Annotation", [&](sessionC& session) {
        return partFront<AnnotationPreferences>(session, m_part, "annotationPreferences");
    });
}

Annotations::AnnotationManager* Part::Annotations() {
    return openCall("Part::Annotations", [&](sessionC& session) {
        return partFront<NXOpen::Annotations::AnnotationManager>(session, Tag(), "annotations");
    });
}

} // namespace NXOpen
