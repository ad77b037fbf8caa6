// mMeshPartThreadsC: the transform of every thread of the list (see mMeshPartThreadsC.h).

#include "model/mesh/mMeshPartThreadsC.h"

#include "model/meta/pageMemC.h"

void mMeshPartThreadsC::transformThreads(const matrixC4x4<double>& matrix) {
    // Taken once: every write renews the tree's stamp, so indexed access would walk again.
    pageMemC<metaTreePtrT> threads;
    (void)collectByKey(mMeshPartThreadC::keyword(), threads);
    for (uint64_t i = 0; i < threads.count(); ++i) {
        mMeshPartThreadC(threads.at(i), 0).transform(matrix);
    }
}
