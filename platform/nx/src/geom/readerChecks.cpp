// The readers' check lists and the cycles of a loaded model put into words (see readerChecks.h).
#include "geom/readerChecks.h"

#include <IGESData_UndefinedEntity.hxx>
#include <Interface_Check.hxx>
#include <Interface_CheckIterator.hxx>
#include <Interface_EntityIterator.hxx>
#include <Interface_Graph.hxx>
#include <Interface_InterfaceModel.hxx>
#include <StepData_UndefinedEntity.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TopLoc_Location.hxx>
#include <Transfer_TransientProcess.hxx>
#include <XSControl_Reader.hxx>
#include <XSControl_TransferReader.hxx>
#include <XSControl_WorkSession.hxx>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace nxstandin {

namespace {

std::string labelOf(const Handle(Interface_InterfaceModel) & model, int number) {
    if (number <= 0 || number > model->NbEntities()) {
        return "the file";
    }
    const Handle(TCollection_HAsciiString) label = model->StringLabel(model->Value(number));
    return label.IsNull() ? "entity " + std::to_string(number) : label->ToCString();
}

// The reader's text without what does not hold for a refusal: the placeholder some of its
// messages keep unfilled, a doubled space, "Process continues".
std::string readerText(std::string text) {
    for (const char* noise : {"%d ", " Process continues.", " Process continues"}) {
        for (size_t at; (at = text.find(noise)) != std::string::npos;) {
            text.erase(at, std::string(noise).size());
        }
    }
    for (size_t at; (at = text.find("  ")) != std::string::npos;) {
        text.erase(at, 1);
    }
    const size_t end = text.find_last_not_of(" .");
    return text.substr(0, end == std::string::npos ? 0 : end + 1);
}

// A failure whose text the reader's message library lacks says nothing.
bool saysSomething(const std::string& text) {
    return !text.empty() && text.find("Unknown message invoked") == std::string::npos;
}

// The type an entity of a type the reader does not know stands for in the file.
std::string unknownTypeOf(const Handle(Standard_Transient) & entity) {
    if (const Handle(StepData_UndefinedEntity) step =
            Handle(StepData_UndefinedEntity)::DownCast(entity)) {
        return std::string("a ") + step->StepType() + ", which the reader does not know";
    }
    if (const Handle(IGESData_UndefinedEntity) iges =
            Handle(IGESData_UndefinedEntity)::DownCast(entity)) {
        return "of entity type " + std::to_string(iges->TypeNumber()) +
               ", which the reader does not know";
    }
    return "of a type the reader does not know";
}

// The failure with, when the file holds an entity of a type the reader does not know, the first
// of them ("; #12 is a CARTESIAN_PT, which the reader does not know"): where such an entity
// stands, what refers to it fails without naming it.
std::string withUnknownEntity(const Handle(Interface_InterfaceModel) & model,
                              const std::string& failure) {
    for (int number = 1; number <= model->NbEntities(); ++number) {
        const Handle(Standard_Transient)& entity = model->Value(number);
        if (entity->IsKind(STANDARD_TYPE(StepData_UndefinedEntity)) ||
            entity->IsKind(STANDARD_TYPE(IGESData_UndefinedEntity))) {
            return failure + "; " + labelOf(model, number) + " is " + unknownTypeOf(entity);
        }
    }
    return failure;
}

// The failures of the first failing entity of a check list as "<label>: <text>; <text>", ""
// when it holds none.
std::string firstFailure(const Interface_CheckIterator& checks,
                         const Handle(Interface_InterfaceModel) & model) {
    for (checks.Start(); checks.More(); checks.Next()) {
        const Handle(Interface_Check)& check = checks.Value();
        std::string text;
        for (int i = 1; i <= check->NbFails(); ++i) {
            const std::string failure = readerText(check->CFail(i));
            if (saysSomething(failure) && (i == 1 || failure != readerText(check->CFail(i - 1)))) {
                text += (text.empty() ? labelOf(model, checks.Number()) + ": " : "; ") + failure;
            }
        }
        if (!text.empty()) {
            return text;
        }
    }
    return {};
}

// A walk down the references from every entity; the first reference back to an entity still on
// the walk's path closes a cycle, which is answered from that entity round to it again.
std::string firstCycle(const Interface_Graph& graph) {
    const int count = graph.Size();
    enum : char { kUnseen, kOnPath, kDone };
    std::vector<char> state(static_cast<size_t>(count) + 1, kUnseen);
    struct stepS {
        int number;
        Interface_EntityIterator shared;
    };
    for (int start = 1; start <= count; ++start) {
        if (state[static_cast<size_t>(start)] != kUnseen) {
            continue;
        }
        std::vector<stepS> path{{start, graph.Shareds(graph.Entity(start))}};
        state[static_cast<size_t>(start)] = kOnPath;
        while (!path.empty()) {
            stepS& step = path.back();
            if (!step.shared.More()) {
                state[static_cast<size_t>(step.number)] = kDone;
                path.pop_back();
                continue;
            }
            const int next = graph.EntityNumber(step.shared.Value());
            step.shared.Next();
            if (next <= 0 || state[static_cast<size_t>(next)] == kDone) {
                continue;
            }
            if (state[static_cast<size_t>(next)] == kOnPath) {
                const Handle(Interface_InterfaceModel)& model = graph.Model();
                std::string through;
                size_t at = path.size();
                while (at > 0 && path[at - 1].number != next) {
                    --at;
                }
                for (size_t k = at; k < path.size(); ++k) {
                    through += (through.empty() ? "" : ", ") + labelOf(model, path[k].number);
                }
                return labelOf(model, next) + " refers back to itself" +
                       (through.empty() ? "" : " through " + through);
            }
            state[static_cast<size_t>(next)] = kOnPath;
            path.push_back({next, graph.Shareds(graph.Entity(next))});
        }
    }
    return {};
}

} // namespace

std::string loadedModelProblem(const Handle(XSControl_WorkSession) & session) {
    const Handle(Interface_InterfaceModel) model = session->Model();
    if (model.IsNull()) {
        return "the reader loaded nothing";
    }
    const std::string failure = firstFailure(session->ModelCheckList(false), model);
    if (!failure.empty()) {
        return withUnknownEntity(model, failure);
    }
    return firstCycle(session->Graph());
}

std::string translationProblem(const Handle(XSControl_WorkSession) & session) {
    const Handle(XSControl_TransferReader)& transfer = session->TransferReader();
    if (transfer.IsNull() || transfer->TransientProcess().IsNull() || session->Model().IsNull()) {
        return {};
    }
    const std::string failure =
        firstFailure(transfer->TransientProcess()->CheckList(false), session->Model());
    return failure.empty() ? failure : withUnknownEntity(session->Model(), failure);
}

std::string rootLabels(XSControl_Reader& reader) {
    const Handle(Interface_InterfaceModel) model = reader.WS()->Model();
    const int count = model.IsNull() ? 0 : reader.NbRootsForTransfer();
    constexpr int kNamed = 3;
    std::string labels;
    for (int k = 1; k <= std::min(count, kNamed); ++k) {
        labels += (k == 1       ? ""
                   : k == count ? " and "
                                : ", ") +
                  labelOf(model, model->Number(reader.RootForTransfer(k)));
    }
    if (count == 0) {
        return labels;
    }
    return (count == 1        ? "its root "
            : count <= kNamed ? "its roots "
                              : "its " + std::to_string(count) + " roots ") +
           labels + (count > kNamed ? ", ..." : "");
}

std::string sourceEntityOf(const Handle(XSControl_WorkSession) & session,
                           const TopoDS_Shape& shape) {
    const Handle(XSControl_TransferReader)& transfer = session->TransferReader();
    if (transfer.IsNull() || session->Model().IsNull()) {
        return {};
    }
    for (const TopoDS_Shape& candidate : {shape, shape.Located(TopLoc_Location())}) {
        for (const int mode : {1, 3}) {
            const Handle(Standard_Transient) entity =
                transfer->EntityFromShapeResult(candidate, mode);
            if (!entity.IsNull()) {
                return labelOf(session->Model(), session->Model()->Number(entity));
            }
        }
    }
    return {};
}

} // namespace nxstandin
