// m3dAnnotationThreadSpecificationC, the thread specification and its two kinds, cylindrical
// ("ANNOTATIONCYLTHREADSPEC") and conical ("ANNOTATIONCONTHREADSPEC"), which differ only in their
// keyword: the thread's diameters, length and pitch, its axis and the ends of the thread on both
// diameters, with their scale and transform.
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjPoint3dC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

// The point children of a thread specification, each a list of three numbers read as
// metaObjPoint3dC ((0, 0, 0) unless it holds exactly three). Views; owns bit and copy rule as
// metaObjectC.

/// "ANNOTHAXISDIR": the direction of the thread axis (a direction, not a point).
class m3dAnnotationThreadAxisDirectionC : public metaObjPoint3dC {
public:
    m3dAnnotationThreadAxisDirectionC(metaTreePtrT node, int32_t owns)
        : metaObjPoint3dC(node, owns) {}
    static mzComStringC keyword() { return mzComStringC("ANNOTHAXISDIR"); }
};

/// "ANNOTHAXISPNT": the start point of the thread axis.
class m3dAnnotationThreadAxisStartPointC : public metaObjPoint3dC {
public:
    m3dAnnotationThreadAxisStartPointC(metaTreePtrT node, int32_t owns)
        : metaObjPoint3dC(node, owns) {}
    static mzComStringC keyword() { return mzComStringC("ANNOTHAXISPNT"); }
};

/// "ANNOTHDIASTARTPNT": the start of the thread, on the thread diameter.
class m3dAnnotationThreadDiameterStartPointC : public metaObjPoint3dC {
public:
    m3dAnnotationThreadDiameterStartPointC(metaTreePtrT node, int32_t owns)
        : metaObjPoint3dC(node, owns) {}
    static mzComStringC keyword() { return mzComStringC("ANNOTHDIASTARTPNT"); }
};

/// "ANNOTHDIAENDPNT": the end of the thread, on the thread diameter.
class m3dAnnotationThreadDiameterEndPointC : public metaObjPoint3dC {
public:
    m3dAnnotationThreadDiameterEndPointC(metaTreePtrT node, int32_t owns)
        : metaObjPoint3dC(node, owns) {}
    static mzComStringC keyword() { return mzComStringC("ANNOTHDIAENDPNT"); }
};

/// "ANNOFTDIASTARTPNT": the start of the thread, on the feature diameter.
class m3dAnnotationThreadFeatureDiameterStartPointC : public metaObjPoint3dC {
public:
    m3dAnnotationThreadFeatureDiameterStartPointC(metaTreePtrT node, int32_t owns)
        : metaObjPoint3dC(node, owns) {}
    static mzComStringC keyword() { return mzComStringC("ANNOFTDIASTARTPNT"); }
};

/// "ANNOFTDIAENDPNT": the end of the thread, on the feature diameter.
class m3dAnnotationThreadFeatureDiameterEndPointC : public metaObjPoint3dC {
public:
    m3dAnnotationThreadFeatureDiameterEndPointC(metaTreePtrT node, int32_t owns)
        : metaObjPoint3dC(node, owns) {}
    static mzComStringC keyword() { return mzComStringC("ANNOFTDIAENDPNT"); }
};

/// A thread specification of either kind. Lengths are in the document's length unit. Every
/// reader appends its child empty when it is missing (a double then reads 0, a point (0, 0, 0));
/// writers append it too; on an empty façade readers answer 0 or (0, 0, 0) and nothing is
/// written. "THDIR" is read by the thread builder only. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none.
class m3dAnnotationThreadSpecificationC : public m3dGeomOpBaseC {
public:
    m3dAnnotationThreadSpecificationC() = default;
    /// Views (owns 0) or owns the node.
    m3dAnnotationThreadSpecificationC(metaTreePtrT node, int32_t owns)
        : m3dGeomOpBaseC(node, owns) {}
    ~m3dAnnotationThreadSpecificationC() override = default;

    /// "THDIA", the thread diameter.
    double getThreadDiameter();
    void setThreadDiameter(double diameter);
    /// "THFEATDIA", the diameter of the threaded feature (the hole or the shaft).
    double getFeatureDiameter();
    void setFeatureDiameter(double diameter);
    /// "THLEN", the thread length.
    double getThreadLength();
    void setThreadLength(double length);
    /// "THPITCH", the pitch.
    double getThreadPitch();
    void setThreadPitch(double pitch);

    /// The point children as their point classes (views, not owning).
    m3dAnnotationThreadAxisDirectionC getAxisDirectionFacade();
    m3dAnnotationThreadAxisStartPointC getAxisPointFacade();
    m3dAnnotationThreadDiameterStartPointC getDiameterStartPointFacade();
    m3dAnnotationThreadDiameterEndPointC getDiameterEndPointFacade();
    m3dAnnotationThreadFeatureDiameterStartPointC getFeatureDiameterStartPointFacade();
    m3dAnnotationThreadFeatureDiameterEndPointC getFeatureDiameterEndPointFacade();

    /// Their values; a setter makes the child hold exactly the three coordinates.
    vectorC3d<double> getAxisDirection();
    void setAxisDirection(const vectorC3d<double>& direction);
    vectorC3d<double> getAxisPoint();
    void setAxisPoint(const vectorC3d<double>& point);
    vectorC3d<double> getDiameterStartPoint();
    void setDiameterStartPoint(const vectorC3d<double>& point);
    vectorC3d<double> getDiameterEndPoint();
    void setDiameterEndPoint(const vectorC3d<double>& point);
    vectorC3d<double> getFeatureDiameterStartPoint();
    void setFeatureDiameterStartPoint(const vectorC3d<double>& point);
    vectorC3d<double> getFeatureDiameterEndPoint();
    void setFeatureDiameterEndPoint(const vectorC3d<double>& point);

    /// Slot 0, the same for both kinds: "THLEN", "THDIA", "THFEATDIA" and "THPITCH" (a missing one
    /// is written as 0) and the five points multiplied by the factor; the axis direction stays. 1;
    /// 0 with nothing changed for a refused factor or an empty façade.
    int32_t scale(double factor) override;
    /// Slot 1: the five points mapped as points; the axis direction follows the matrix's linear
    /// part (the image of its tip less the image of the axis point, not normalised, so a scaling
    /// matrix changes its length); the four lengths stay. 1; 0 with nothing changed for a refused
    /// matrix or an empty façade.
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

/// A cylindrical thread specification. Owns bit and copy rule as metaObjectC; default-constructed
/// it views no node and owns none, as the registry makes its prototypes.
class m3dAnnotationCylinderThreadSpecificationC : public m3dAnnotationThreadSpecificationC {
public:
    m3dAnnotationCylinderThreadSpecificationC() = default;
    ~m3dAnnotationCylinderThreadSpecificationC() override = default;

    /// "ANNOTATIONCYLTHREADSPEC", the tag of its nodes.
    static mzComStringC keyword();
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationCylinderThreadSpecificationC> =
    "ANNOTATIONCYLTHREADSPEC";

/// The node is a name node tagged "ANNOTATIONCYLTHREADSPEC" (false for node 0).
bool isCylinderThreadSpecNode(metaTreePtrT node);

/// A conical thread specification. Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node and owns none, as the registry makes its prototypes.
class m3dAnnotationConicThreadSpecificationC : public m3dAnnotationThreadSpecificationC {
public:
    m3dAnnotationConicThreadSpecificationC() = default;
    ~m3dAnnotationConicThreadSpecificationC() override = default;

    /// "ANNOTATIONCONTHREADSPEC", the tag of its nodes.
    static mzComStringC keyword();
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationConicThreadSpecificationC> =
    "ANNOTATIONCONTHREADSPEC";
