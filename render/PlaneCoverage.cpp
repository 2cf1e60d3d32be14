#include "render/PlaneCoverage.h"

#include <cmath>
#include <utility>

namespace render {
namespace {
constexpr float kMarginPixels = 1.0f;
// Pieces examined before the answer is "not sure": a frame's few large
// planes take a handful; a pathological layout falls back to the clear.
constexpr int kPieceBudget = 256;

struct Clip {
    float x, y, z, w;
};

// Keeps the part of `in` where w + zSign * z >= 0 (the near plane z >= -w,
// or the far plane z <= w), by Sutherland-Hodgman.
int ClipAgainst(const std::array<Clip, 8>& in, int count, std::array<Clip, 8>& out, float zSign) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const Clip& a = in[static_cast<std::size_t>(i)];
        const Clip& b = in[static_cast<std::size_t>((i + 1) % count)];
        const float da = a.w + zSign * a.z, db = b.w + zSign * b.z;
        if (da >= 0.0f) out[static_cast<std::size_t>(n++)] = a;
        if ((da >= 0.0f) != (db >= 0.0f)) {
            const float t = da / (da - db);
            out[static_cast<std::size_t>(n++)] = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z), a.w + t * (b.w - a.w)};
        }
    }
    return n;
}
}  // namespace

bool PlaneCoverage::Polygon::Push(Point p) {
    if (size == kCapacity) return false;
    at[size++] = p;
    return true;
}

void PlaneCoverage::Collect(const std::vector<MeshInstance>& meshes, const Mat4& viewProjection, int w, int h) {
    width = w;
    height = h;
    used = 0;
    for (const MeshInstance& inst : meshes) {
        if (inst.kind != PrimitiveKind::Plane || inst.color.a < 0.999f) continue;
        const Mat4 m = viewProjection * inst.model;
        std::array<Clip, 8> a{}, b{};
        constexpr float kCorners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        for (std::size_t i = 0; i < 4; ++i) {
            const auto c = m.Transform4({kCorners[i][0], 0.0f, kCorners[i][1]});
            a[i] = {c[0], c[1], c[2], c[3]};
        }
        int n = ClipAgainst(a, 4, b, 1.0f);  // near: z >= -w
        n = ClipAgainst(b, n, a, -1.0f);     // far: z <= w
        if (n < 3) continue;
        if (outlines.size() <= used) outlines.emplace_back();
        Polygon& out = outlines[used];
        out.size = 0;
        bool finite = true;
        for (int i = 0; i < n; ++i) {
            const Clip& c = a[static_cast<std::size_t>(i)];
            finite = finite && c.w > 0.0f;
            out.Push({(c.x / c.w + 1.0f) * 0.5f * static_cast<float>(w), (c.y / c.w + 1.0f) * 0.5f * static_cast<float>(h)});
        }
        // Counter-clockwise, so that the inside of every edge is on its left.
        float area = 0.0f;
        for (std::size_t i = 0; i < out.size; ++i) {
            const Point& p = out.at[i];
            const Point& q = out.at[(i + 1) % out.size];
            area += p.x * q.y - q.x * p.y;
        }
        if (!finite || !std::isfinite(area) || std::fabs(area) < 1.0f) continue;
        if (area < 0.0f)
            for (std::size_t i = 0, j = out.size - 1; i < j; ++i, --j) std::swap(out.at[i], out.at[j]);
        ++used;
    }
}

bool PlaneCoverage::CoversFramebuffer() const {
    if (used == 0 || width <= 0 || height <= 0) return false;
    const float m = kMarginPixels, fw = static_cast<float>(width), fh = static_cast<float>(height);
    Polygon screen;
    screen.Push({-m, -m});
    screen.Push({fw + m, -m});
    screen.Push({fw + m, fh + m});
    screen.Push({-m, fh + m});
    int budget = kPieceBudget;
    return Covered(screen, 0, budget);
}

bool PlaneCoverage::Covered(const Polygon& piece, std::size_t from, int& budget) const {
    if (--budget < 0 || from == used) return false;
    const Polygon& o = outlines[from];
    // How far p lies inside edge i, less the margin (positive: well inside).
    auto inside = [&](std::size_t i, const Point& p) {
        const Point& a = o.at[i];
        const Point& b = o.at[(i + 1) % o.size];
        const float ex = b.x - a.x, ey = b.y - a.y;
        const float len = std::sqrt(ex * ex + ey * ey);
        if (!(len > 0.0f)) return -1.0f;
        return (ex * (p.y - a.y) - ey * (p.x - a.x)) / len - kMarginPixels;
    };
    bool all = true, missed = false;
    for (std::size_t i = 0; i < o.size && !missed; ++i) {
        bool anyIn = false;
        for (std::size_t k = 0; k < piece.size; ++k) {
            if (inside(i, piece.at[k]) < 0.0f) all = false;
            else anyIn = true;
        }
        missed = !anyIn;  // the whole piece lies outside this edge
    }
    if (missed) return Covered(piece, from + 1, budget);
    if (all) return true;
    // The parts outside each edge, within the ones before it, each on to the next plane.
    Polygon rest = piece, outside, kept;
    for (std::size_t i = 0; i < o.size && rest.size >= 3; ++i) {
        outside.size = 0;
        kept.size = 0;
        for (std::size_t k = 0; k < rest.size; ++k) {
            const Point& a = rest.at[k];
            const Point& b = rest.at[(k + 1) % rest.size];
            const float da = inside(i, a), db = inside(i, b);
            if (!(da < 0.0f ? outside.Push(a) : kept.Push(a))) return false;
            if ((da < 0.0f) != (db < 0.0f)) {
                const float t = da / (da - db);
                const Point c{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
                if (!outside.Push(c) || !kept.Push(c)) return false;
            }
        }
        if (outside.size >= 3 && !Covered(outside, from + 1, budget)) return false;
        std::swap(rest, kept);
    }
    return true;
}

}  // namespace render
