// Solving a positioner's network: which components move, the residuals of every constraint
// with the movers' unknowns applied, and Levenberg-Marquardt with steps of least size, so that
// degrees of freedom no constraint fixes keep their values. The movers that constraints tie
// together are solved as one group; each constraint keeps the status its group's solve gave.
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

// NX's numbers of a constraint's solver status (Constraint::SolverStatus).
constexpr int kStatusSuppressed = 1;
constexpr int kStatusNotConsistentDims = 4;
constexpr int kStatusBetweenFixed = 7;
constexpr int kStatusSolved = 9;
constexpr int kStatusUnloadedGeometry = 14;

// One side of a constraint: its primitive when the solve starts and the mover it goes with.
struct sideC {
    primitiveC start;
    int mover = -1;
};

struct termC {
    tag_t constraint = NULL_TAG;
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

struct normalEquationsC {
    std::vector<double> normal;   // J^T J, n x n
    std::vector<double> gradient; // -J^T r
};

// Where one descent stands: the unknowns, their residuals and norm, and the damping.
struct descentC {
    std::vector<double> x;
    std::vector<double> r;
    double residual = 0.0;
    double lambda = 1e-6;
};

class networkC {
public:
    networkC(sessionC& session, tag_t part) : m_session(session), m_part(part) {}

    void build();
    solveReportC solve();

private:
    bool readReference(tag_t reference, int type, referenceC& out) const;
    bool canMove(const referenceC& reference) const;
    int moverOf(tag_t component);
    int indexOfMover(tag_t component) const;
    placementC delta(const std::vector<double>& x, int mover) const;
    primitiveC at(const sideC& side, const std::vector<double>& x) const;
    std::vector<double> residuals(const std::vector<double>& x) const;
    normalEquationsC linearised(const std::vector<double>& x, const std::vector<double>& r) const;
    bool improve(const normalEquationsC& equations, descentC& at) const;
    descentC descend(std::vector<double> start, int& iterations) const;
    std::vector<double> startAt(const std::vector<int>& movers, size_t index) const;
    void addAxes();
    std::vector<std::vector<size_t>> groups() const;
    descentC solveGroup(const std::vector<size_t>& terms, int& iterations);
    void setStatus(tag_t constraint, int status);

    sessionC& m_session;
    tag_t m_part;
    std::vector<tag_t> m_fixed; // components held by fix constraints
    std::vector<moverC> m_movers;
    std::vector<termC> m_terms;
    std::vector<std::pair<tag_t, tag_t>> m_termComponents; // moving, fixed component per term
    std::vector<size_t> m_active;                          // the terms the residuals take
};

void networkC::setStatus(tag_t constraint, int status) {
    if (constraintData(m_session, constraint).solverStatus != status) {
        changeConstraint(m_session, constraint,
                         [&](constraintDataC& data) { data.solverStatus = status; });
    }
}

bool networkC::readReference(tag_t reference, int type, referenceC& out) const {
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
    out.primitive = placedPrimitive(primitiveOf(m_session, object, data.usesAxis, type),
                                    placementInAssemblyUnits(m_session, partOccurrence));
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
            setStatus(constraint, kStatusSuppressed);
            continue;
        }
        if (data.type == kConstraintFix) {
            setStatus(constraint, kStatusSolved);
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
        const int type = constraintData(m_session, constraint).type;
        referenceC first;
        referenceC second;
        if (references.size() != 2 || !readReference(references[0], type, first) ||
            !readReference(references[1], type, second)) {
            setStatus(constraint, kStatusUnloadedGeometry);
            continue; // incomplete, or geometry that is gone or unloaded
        }
        if (canMove(first)) {
            pending.push_back({constraint, first, second});
        } else if (canMove(second)) {
            pending.push_back({constraint, second, first});
        } else {
            setStatus(constraint, kStatusBetweenFixed); // nothing to solve
        }
    }
    for (const pendingC& item : pending) {
        moverOf(item.moving.component);
    }
    for (const pendingC& item : pending) {
        const constraintDataC& data = constraintData(m_session, item.constraint);
        termC term;
        term.constraint = item.constraint;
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
    for (size_t index : m_active) {
        const termC& term = m_terms[index];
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

// The normal equations of the residuals r at x, by central differences.
normalEquationsC networkC::linearised(const std::vector<double>& x,
                                      const std::vector<double>& r) const {
    const size_t n = x.size();
    const size_t m = r.size();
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
    normalEquationsC out{std::vector<double>(n * n, 0.0), std::vector<double>(n, 0.0)};
    for (size_t i = 0; i < m; ++i) {
        for (size_t a = 0; a < n; ++a) {
            out.gradient[a] -= jacobian[i * n + a] * r[i];
            for (size_t b = 0; b < n; ++b) {
                out.normal[a * n + b] += jacobian[i * n + a] * jacobian[i * n + b];
            }
        }
    }
    return out;
}

// One damped step that lowers the residual, the damping raised until one does; false when
// none does.
bool networkC::improve(const normalEquationsC& equations, descentC& at) const {
    const size_t n = at.x.size();
    while (at.lambda < 1e12) {
        std::vector<double> damped = equations.normal;
        for (size_t a = 0; a < n; ++a) {
            damped[a * n + a] += at.lambda;
        }
        std::vector<double> step = equations.gradient;
        if (solveSymmetric(damped, step, n)) {
            std::vector<double> next = at.x;
            for (size_t a = 0; a < n; ++a) {
                next[a] += step[a];
            }
            std::vector<double> rn = residuals(next);
            if (normOf(rn) < at.residual) {
                at.x = std::move(next);
                at.r = std::move(rn);
                at.residual = normOf(at.r);
                at.lambda = std::max(at.lambda / 10, 1e-15);
                return true;
            }
        }
        at.lambda *= 10;
    }
    return false;
}

// Levenberg-Marquardt from the start; the unknowns where it stopped.
descentC networkC::descend(std::vector<double> start, int& iterations) const {
    descentC at;
    at.x = std::move(start);
    at.r = residuals(at.x);
    at.residual = normOf(at.r);
    for (int i = 0; at.residual >= kConverged && i < kMaxIterations && !at.x.empty(); ++i) {
        ++iterations;
        if (!improve(linearised(at.x, at.r), at)) {
            break;
        }
    }
    return at;
}

// Start 0 leaves every mover where it is; start 1 + 3k + a turns the group's mover k half a
// turn about the assembly's axis a through its origin. Where a direction points exactly
// against the one it must take, the gradient vanishes and no descent leaves the start, so the
// solve tries the components turned over, as a solver that turns a part round would.
std::vector<double> networkC::startAt(const std::vector<int>& movers, size_t index) const {
    std::vector<double> x(m_movers.size() * 6, 0.0);
    if (index > 0) {
        x[static_cast<size_t>(movers[(index - 1) / 3]) * 6 + (index - 1) % 3] = M_PI;
    }
    return x;
}

// The terms in groups whose movers no term ties to a mover of another group, in term order.
std::vector<std::vector<size_t>> networkC::groups() const {
    std::vector<size_t> root(m_movers.size());
    for (size_t k = 0; k < root.size(); ++k) {
        root[k] = k;
    }
    const auto find = [&](size_t k) {
        while (root[k] != k) {
            k = root[k] = root[root[k]];
        }
        return k;
    };
    for (const termC& term : m_terms) {
        if (term.fixed.mover >= 0) {
            root[find(static_cast<size_t>(term.moving.mover))] =
                find(static_cast<size_t>(term.fixed.mover));
        }
    }
    std::map<size_t, size_t> groupOfRoot;
    std::vector<std::vector<size_t>> out;
    for (size_t i = 0; i < m_terms.size(); ++i) {
        const size_t r = find(static_cast<size_t>(m_terms[i].moving.mover));
        auto [at, added] = groupOfRoot.try_emplace(r, out.size());
        if (added) {
            out.emplace_back();
        }
        out[at->second].push_back(i);
    }
    return out;
}

// The best descent of the group's terms, from where its movers are and turned over.
descentC networkC::solveGroup(const std::vector<size_t>& terms, int& iterations) {
    m_active = terms;
    std::vector<int> movers;
    for (size_t index : terms) {
        for (int mover : {m_terms[index].moving.mover, m_terms[index].fixed.mover}) {
            if (mover >= 0 && std::find(movers.begin(), movers.end(), mover) == movers.end()) {
                movers.push_back(mover);
            }
        }
    }
    descentC best = descend(startAt(movers, 0), iterations);
    for (size_t s = 1; best.residual >= kConverged && s <= 3 * movers.size(); ++s) {
        descentC turned = descend(startAt(movers, s), iterations);
        if (turned.residual < best.residual) {
            best = std::move(turned);
        }
    }
    return best;
}

solveReportC networkC::solve() {
    solveReportC report;
    std::vector<double> x(m_movers.size() * 6, 0.0);
    for (const std::vector<size_t>& group : groups()) {
        const descentC best = solveGroup(group, report.iterations);
        const bool converged = best.residual < kConverged;
        report.residual = std::max(report.residual, best.residual);
        report.converged = report.converged && converged;
        for (size_t index : group) {
            setStatus(m_terms[index].constraint,
                      converged ? kStatusSolved : kStatusNotConsistentDims);
            if (!converged) {
                continue; // the group's components stay where they were
            }
            for (int mover : {m_terms[index].moving.mover, m_terms[index].fixed.mover}) {
                if (mover >= 0) {
                    const size_t base = static_cast<size_t>(mover) * 6;
                    std::copy(best.x.begin() + static_cast<std::ptrdiff_t>(base),
                              best.x.begin() + static_cast<std::ptrdiff_t>(base + 6),
                              x.begin() + static_cast<std::ptrdiff_t>(base));
                }
            }
        }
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
