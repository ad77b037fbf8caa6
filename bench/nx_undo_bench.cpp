// Cost of undo marks in the NX stand-in on a part with 10,000 objects: setting a mark, the
// first change after a mark (which copies the part's record table), and a full undo.
#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "uf_obj.h"
#include "uf_undo.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kObjects = 10000;

// A fresh session with one unsaved part holding kObjects points; returns the object tags.
std::vector<tag_t> makePart() {
    nxstandin::testctl::resetSession();
    NXOpen::BasePart* part = NXOpen::Session::GetSession()->Parts()->NewBase(
        "/tmp/nxstandin-bench-never-saved.prt", NXOpen::BasePart::UnitsMillimeters);
    std::vector<tag_t> tags;
    tags.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i) {
        tags.push_back(nxstandin::testctl::makeObject(part->Tag(), UF_point_type, 0, "P"));
    }
    return tags;
}

void BM_SetAndDeleteMark(benchmark::State& state) {
    makePart();
    for (auto _ : state) {
        UF_UNDO_mark_id_t mark = 0;
        UF_UNDO_set_mark(UF_UNDO_invisible, nullptr, &mark);
        UF_UNDO_delete_mark(mark, nullptr);
    }
    nxstandin::testctl::resetSession();
}

void BM_FirstChangeAfterMark(benchmark::State& state) {
    std::vector<tag_t> tags = makePart();
    size_t next = 0;
    for (auto _ : state) {
        UF_UNDO_mark_id_t mark = 0;
        UF_UNDO_set_mark(UF_UNDO_invisible, nullptr, &mark);
        UF_OBJ_set_name(tags[next++ % tags.size()], "changed");
        state.PauseTiming();
        UF_UNDO_delete_mark(mark, nullptr);
        state.ResumeTiming();
    }
    nxstandin::testctl::resetSession();
}

void BM_MarkChangeUndo(benchmark::State& state) {
    std::vector<tag_t> tags = makePart();
    size_t next = 0;
    for (auto _ : state) {
        UF_UNDO_mark_id_t mark = 0;
        UF_UNDO_set_mark(UF_UNDO_invisible, nullptr, &mark);
        UF_OBJ_set_name(tags[next++ % tags.size()], "changed");
        UF_OBJ_delete_object(tags[(next + 1) % tags.size()]);
        UF_UNDO_undo_to_mark(mark, nullptr);
        UF_UNDO_delete_mark(mark, nullptr);
    }
    nxstandin::testctl::resetSession();
}

} // namespace

BENCHMARK(BM_SetAndDeleteMark);
BENCHMARK(BM_FirstChangeAfterMark);
BENCHMARK(BM_MarkChangeUndo);
