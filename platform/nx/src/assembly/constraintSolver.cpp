// Solving a positioner's network: which components move, the residuals of every constraint
// with the movers' unknowns applied, and Levenberg-Marquardt with steps of least size, so that
// degrees of freedom no constraint fixes keep their values.
#include "assembly/constraintSolver.h"
#include "assembly/internal/constraintResiduals.h"

#include "assembly/assemblyTree.h"
#include "assembly/componentOps.h"
#include "assembly/positioning.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace nxstandin {

namespace {

constexpr int kMaxIterations = 50;
constexpr double kConverged = 1e-9;
constexpr double kStep = 1e-6; // of the numeric derivatives (radians and mm)

// One side of a constraint: its primitive when the solve starts and the mover it goes with.
struct sideC {
    primitiveC start;
    int mover = -1;
};

struct termC {
    constraintTermC term;
    sideC moving;
    sideC fixed;
    std::optional<sideC> axis; // of an angle measured about an axis
};

struct moverC {
    tag_t component = NULL_TAG;
    placementC start; // absolute placement when the solve starts
};

struct referenceC {
    tag_t component = NULL_TAG; // the movable part occurrence
    primitiveC primitive;       // in the assembly's coordinates
    bool fixHint = false;
};

class networkC {
public:
    networkC(sessionC& session, tag_t part) : m_session(session), m_part(part) {}

    void build();
    solveReportC solve();

private:
    bool readReference(tag_t reference, referenceC& out) const;
    bool canMove(const referenceC& reference) const;
    int moverOf(tag_t component);
    int indexOfMover(tag_t component) const;
    placementC delta(const std::vector<double>& x, int mover) const;
    primitiveC at(const sideC& side, const std::vector<double>& x) const;
    std::vector<double> residuals(const std::vector<double>& x) const;
    void addAxes();

    sessionC& m_session;
    tag_t m_part;
    std::vector<tag_t> m_fixed; // components held by fix constraints
    std::vector<moverC> m_movers;
    std::vector<termC> m_terms;
    std::vector<std::pair<tag_t, tag_t>> m_termComponents; // moving, fixed component per term
};

bool networkC::readReference(tag_t reference, referenceC& out) const {
    const constraintReferenceDataC& data = referenceData(m_session, reference);
    tag_t component = NULL_TAG;
    tag_t ignored = NULL_TAG;
    tag_t partOccurrence = NULL_TAG;
    tag_t object = NULL_TAG;
    if (!resolvePathParts(m_session, m_part, data.movable, component, ignored) ||
        !resolvePathParts(m_session, m_part, data.geometry, partOccurrence, object) ||
        object == NULL_TAG || isSuppressedInTree(m_session, component) ||
        isSuppressedInTree(m_session, partOccurrence)) {
        return false;
    }
    out.component = component;
    out.fixHint = data.fixHint;
    out.primitive = movedPrimitive(primitiveOf(m_session, object, data.usesAxis),
                                   absolutePlacement(m_session, partOccurrence));
    return out.primitive.kind != primitiveC::kindE::None;
}

bool networkC::canMove(const referenceC& reference) const {
    return !reference.fixHint && isComponent(m_session, reference.component) &&
           std::find(m_fixed.begin(), m_fixed.end(), reference.component) == m_fixed.end();
}

int networkC::moverOf(tag_t component) {
    if (int index = indexOfMover(component); index >= 0) {
        return index;
    }
    m_movers.push_back({component, absolutePlacement(m_session, component)});
    return static_cast<int>(m_movers.size() - 1);
}

int networkC::indexOfMover(tag_t component) const {
    for (size_t i = 0; i < m_movers.size(); ++i) {
        if (m_movers[i].component == component) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void networkC::build() {
    std::vector<tag_t> constraints;
    for (tag_t constraint : constraintsOf(m_session, m_part)) {
        const constraintDataC& data = constraintData(m_session, constraint);
        if (data.suppressed) {
            continue;
        }
        if (data.type == kConstraintFix) {
            for (tag_t reference : referencesOf(m_session, constraint)) {
                m_fixed.push_back(referenceMovable(m_session, reference));
            }
            continue;
        }
        constraints.push_back(constraint);
    }
    // Movers first (every constraint names its own), then the terms with their sides.
    struct pendingC {
        tag_t constraint;
        referenceC moving;
        referenceC fixed;
    };
    std::vector<pendingC> pending;
    for (tag_t constraint : constraints) {
        std::vector<tag_t> references = referencesOf(m_session, constraint);
        referenceC first;
        referenceC second;
        if (references.size() != 2 || !readReference(references[0], first) ||
            !readReference(references[1], second)) {
            continue; // incomplete, or geometry that is gone or unloaded
        }
        if (canMove(first)) {
            pending.push_back({constraint, first, second});
        } else if (canMove(second)) {
            pending.push_back({constraint, second, first});
        } // else neither side can move: nothing to solve
    }
    for (const pendingC& item : pending) {
        moverOf(item.moving.component);
    }
    for (const pendingC& item : pending) {
        const constraintDataC& data = constraintData(m_session, item.constraint);
        termC term;
        term.term.type = data.type;
        term.term.sign = data.alignment == 1 ? 1.0
                         : data.alignment == 2
                             ? -1.0
                             : inferredSign(item.moving.primitive, item.fixed.primitive);
        if (data.type == kConstraintDistance || data.type == kConstraintAngle) {
            term.term.value = constraintValue(m_session, item.constraint);
            term.term.limited = (data.lowerEnabled || data.upperEnabled) && !data.expressionDriven;
            term.term.hasLower = data.lowerEnabled;
            term.term.hasUpper = data.upperEnabled;
            term.term.lower = limitValue(m_session, item.constraint, false);
            term.term.upper = limitValue(m_session, item.constraint, true);
        }
        // A fixed side on a component that another constraint moves moves with it.
        term.moving = {item.moving.primitive, moverOf(item.moving.component)};
        term.fixed = {item.fixed.primitive, indexOfMover(item.fixed.component)};
        m_terms.push_back(term);
        m_termComponents.emplace_back(item.moving.component, item.fixed.component);
    }
    addAxes();
}

// An angle between two components that also have an axis (touch/align of lines) between
// them is measured about the fixed side's axis, with a sign.
void networkC::addAxes() {
    for (size_t i = 0; i < m_terms.size(); ++i) {
        if (m_terms[i].term.type != kConstraintAngle) {
            continue;
        }
        for (size_t k = 0; k < m_terms.size(); ++k) {
            const termC& other = m_terms[k];
            bool axial = other.term.type == kConstraintTouchAlign &&
                         other.fixed.start.kind == primitiveC::kindE::Line &&
                         other.moving.start.kind == primitiveC::kindE::Line;
            if (axial && m_termComponents[k] == m_termComponents[i]) {
                m_terms[i].axis = other.fixed;
                break;
            }
        }
    }
}

placementC networkC::delta(const std::vector<double>& x, int mover) const {
    size_t base = static_cast<size_t>(mover) * 6;
    placementC rotation = rotationOf({x[base], x[base + 1], x[base + 2]});
    // The rotation turns about the component's origin at the start of the solve.
    const vec3T& pivot = m_movers[static_cast<size_t>(mover)].start.origin;
    vec3T shift = {x[base + 3], x[base + 4], x[base + 5]};
    rotation.origin = sub(add(pivot, shift), rotation.applyToVector(pivot));
    return rotation;
}

primitiveC networkC::at(const sideC& side, const std::vector<double>& x) const {
    return side.mover < 0 ? side.start : movedPrimitive(side.start, delta(x, side.mover));
}

std::vector<double> networkC::residuals(const std::vector<double>& x) const {
    std::vector<double> out;
    for (const termC& term : m_terms) {
        primitiveC axis;
        if (term.axis) {
            axis = at(*term.axis, x);
        }
        appendResiduals(term.term, at(term.moving, x), at(term.fixed, x),
                        term.axis ? &axis : nullptr, out);
    }
    return out;
}

double normOf(const std::vector<double>& values) {
    double sum = 0.0;
    for (double value : values) {
        sum += value * value;
    }
    return std::sqrt(sum);
}

// Solves the symmetric positive definite system a x = b (Cholesky); false when singular.
bool solveSymmetric(std::vector<double> a, std::vector<double>& b, size_t n) {
    for (size_t j = 0; j < n; ++j) {
        double diagonal = a[j * n + j];
        for (size_t k = 0; k < j; ++k) {
            diagonal -= a[j * n + k] * a[j * n + k];
        }
        if (diagonal <= 0.0) {
            return false;
        }
        a[j * n + j] = std::sqrt(diagonal);
        for (size_t i = j + 1; i < n; ++i) {
            double value = a[i * n + j];
            for (size_t k = 0; k < j; ++k) {
                value -= a[i * n + k] * a[j * n + k];
            }
            a[i * n + j] = value / a[j * n + j];
        }
    }
    for (size_t i = 0; i < n; ++i) {
        for (size_t k = 0; k < i; ++k) {
            b[i] -= a[i * n + k] * b[k];
        }
        b[i] /= a[i * n + i];
    }
    for (size_t i = n; i-- > 0;) {
        for (size_t k = i + 1; k < n; ++k) {
            b[i] -= a[k * n + i] * b[k];
        }
        b[i] /= a[i * n + i];
    }
    return true;
}

solveReportC networkC::solve() {
    solveReportC report;
    size_t n = m_movers.size() * 6;
    std::vector<double> x(n, 0.0);
    std::vector<double> r = residuals(x);
    report.residual = normOf(r);
    double lambda = 1e-6;
    while (report.residual >= kConverged && report.iterations < kMaxIterations && n > 0) {
        ++report.iterations;
        size_t m = r.size();
        std::vector<double> jacobian(m * n);
        for (size_t j = 0; j < n; ++j) {
            std::vector<double> plus = x;
            std::vector<double> minus = x;
            plus[j] += kStep;
            minus[j] -= kStep;
            std::vector<double> rp = residuals(plus);
            std::vector<double> rm = residuals(minus);
            for (size_t i = 0; i < m; ++i) {
                jacobian[i * n + j] = (rp[i] - rm[i]) / (2 * kStep);
            }
        }
        std::vector<double> normal(n * n, 0.0);
        std::vector<double> gradient(n, 0.0);
        for (size_t i = 0; i < m; ++i) {
            for (size_t a = 0; a < n; ++a) {
                gradient[a] -= jacobian[i * n + a] * r[i];
                for (size_t b = 0; b < n; ++b) {
                    normal[a * n + b] += jacobian[i * n + a] * jacobian[i * n + b];
                }
            }
        }
        bool improved = false;
        while (!improved && lambda < 1e12) {
            std::vector<double> damped = normal;
            for (size_t a = 0; a < n; ++a) {
                damped[a * n + a] += lambda;
            }
            std::vector<double> step = gradient;
            if (solveSymmetric(damped, step, n)) {
                std::vector<double> next = x;
                for (size_t a = 0; a < n; ++a) {
                    next[a] += step[a];
                }
                std::vector<double> rn = residuals(next);
                if (normOf(rn) < report.residual) {
                    x = std::move(next);
                    r = std::move(rn);
                    report.residual = normOf(r);
                    lambda = std::max(lambda / 10, 1e-15);
                    improved = true;
                    continue;
                }
            }
            lambda *= 10;
        }
        if (!improved) {
            break;
        }
    }
    report.converged = report.residual < kConverged;
    if (!report.converged) {
        return report; // the components stay where they were
    }
    for (size_t k = 0; k < m_movers.size(); ++k) {
        placementC change = delta(x, static_cast<int>(k));
        placementC placed = compose(change, m_movers[k].start);
        if (!isSamePlacement(placed, m_movers[k].start, 0.0)) {
            placeComponent(m_session, m_movers[k].component, placed);
            report.moved.push_back(m_movers[k].component);
        }
    }
    return report;
}

} // namespace

solveReportC solveConstraints(sessionC& session, tag_t part) {
    networkC network(session, part);
    network.build();
    solveReportC report = network.solve();
    positionerStateC& state = positionerState(session, part);
    ++state.solves;
    state.lastSolveConverged = report.converged;
    return report;
}

bool updateConstraints(sessionC& session, tag_t part) {
    if (constraintsOf(session, part).empty()) {
        return true;
    }
    return solveConstraints(session, part).converged;
}

} // namespace nxstandin
