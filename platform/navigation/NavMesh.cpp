/*
 * Turns triangles or saved bytes into a Detour navigation mesh and answers path, nearest-point,
 * ray and standing queries on it. Building and loading both end in fromTiles, which fills the
 * mesh, sets up its own search and then numbers the islands, the groups of polygons joined by
 * links. Point queries snap to the mesh through nearestPoly, and findPath compares island numbers
 * to see beforehand whether a goal can be reached. The island tables are computed once, so tiles
 * added or removed later would leave them out of step with the mesh.
 */
#include "platform/navigation/NavMesh.h"

#include <cfloat>
#include <cstring>

#include <DetourCommon.h>

#include "platform/navigation/Digest.h"
#include "platform/navigation/NavMeshBuilder.h"

namespace bc {

namespace {

constexpr int kMaxNodes = 8192;               // A* nodes: a path across a 200 m city visits a few thousand
constexpr int kMaxPathPolys = 2048;           // polygons along one path, and corners along its straight form
constexpr std::uint32_t kMagic = 0x4d4e4342;  // "BCNM"
constexpr std::uint32_t kVersion = 1;

// Callers pass their own optional pointer straight through, so a null error simply drops the
// message.
void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Appends values as their raw bytes in the machine's own byte order. Nothing marks a value's type
// or width, so Reader must ask for the same types in the same order.
class Writer {
  public:
    template <class T>
    void put(const T& v) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof v);
    }
    void put(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
    }
    std::vector<std::uint8_t> bytes;
};

// Walks the bytes written by Writer. The position never passes the end, so the subtraction in the
// bounds tests cannot wrap; a read that does not fit leaves both the position and the output as
// they were.
class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> b) : b_(b) {}
    template <class T>
    bool get(T& v) {
        if (b_.size() - at_ < sizeof v) return false;
        std::memcpy(&v, b_.data() + at_, sizeof v);
        at_ += sizeof v;
        return true;
    }
    // Hands out a pointer into the source bytes rather than a copy, so it is good only while those
    // bytes live.
    const std::uint8_t* take(std::size_t size) {
        if (b_.size() - at_ < size) return nullptr;
        const std::uint8_t* p = b_.data() + at_;
        at_ += size;
        return p;
    }

  private:
    std::span<const std::uint8_t> b_;
    std::size_t at_ = 0;
};

// Field by field, so that padding never reaches the file.
template <class S, class F>
void eachSetting(S& s, F&& f) {
    // This order is the file layout for both serialize and deserialize. Adding, removing or moving
    // a field changes the format and needs a new kVersion, or older data would be read into the
    // wrong fields.
    f(s.agentRadius), f(s.agentHeight), f(s.agentMaxClimb), f(s.agentMaxSlope), f(s.cellSize);
    f(s.cellHeight), f(s.tileSize), f(s.regionMinSize), f(s.regionMergeSize), f(s.edgeMaxLength);
    f(s.edgeMaxError), f(s.vertsPerPoly), f(s.detailSampleDistance), f(s.detailSampleMaxError);
}

glm::vec3 toVec(const float* p) {
    return {p[0], p[1], p[2]};
}

}  // namespace

// Members are destroyed in reverse order of declaration, so the query in own_ goes before the mesh
// it points to. Searches from makeSearch point to the same mesh and must not be used after this.
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::buildFromTriangles(std::span<const glm::vec3> vertices,
                                                     std::span<const int> indices,
                                                     const NavMeshBuildSettings& settings,
                                                     std::string* error) {
    NavMeshTiles tiles;
    std::string why;
    if (!NavMeshBuilder::build(vertices, indices, settings, tiles, why)) {
        setError(error, "navigation mesh: " + why);
        return nullptr;
    }
    return fromTiles(std::move(tiles), settings, error);
}

// Takes the tiles over. On an early return the tiles already added are freed with the mesh, and
// the remaining ones with the local list, so nothing is freed twice.
std::unique_ptr<NavMesh> NavMesh::fromTiles(NavMeshTiles tiles, const NavMeshBuildSettings& settings,
                                            std::string* error) {
    std::unique_ptr<NavMesh> m(new NavMesh());
    m->settings_ = settings;
    m->mesh_.reset(dtAllocNavMesh());
    if (!m->mesh_ || dtStatusFailed(m->mesh_->init(&tiles.params))) {
        setError(error, "navigation mesh: Detour refused the tile grid");
        return nullptr;
    }
    for (auto& t : tiles.tiles) {
        // Detour owns the tile data once it is added; a refused tile stays ours to free.
        if (dtStatusFailed(m->mesh_->addTile(t.data.get(), t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            setError(error, "navigation mesh: Detour refused a tile");
            return nullptr;
        }
        (void)t.data.release();
    }
    if (!m->initSearch(m->own_)) {
        setError(error, "navigation mesh: out of memory for the query");
        return nullptr;
    }
    // Must wait until every tile is in: Detour links a tile to its neighbours as they are added,
    // and the flood follows those links.
    m->findIslands();
    return m;
}

// Gives each polygon an island number in one flat array. Tiles holding 3, 0 and 4 polygons get the
// bases 0, 3 and 3, so polygon 2 of the last tile sits at index 3 + 2 = 5 of 7.
void NavMesh::findIslands() {
    // The const reference matters: it selects Detour's public getTile, whose non-const overload is
    // private.
    const dtNavMesh& mesh = *mesh_;
    tileBase_.assign(static_cast<std::size_t>(mesh.getMaxTiles()), 0);
    int total = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        tileBase_[static_cast<std::size_t>(i)] = total;
        const dtMeshTile* t = mesh.getTile(i);
        if (t && t->header) total += t->header->polyCount;
    }
    // -1 marks a polygon not visited yet; the flood below relies on it to know where to start and
    // where to stop.
    islands_.assign(static_cast<std::size_t>(total), -1);
    std::vector<dtPolyRef> open;
    int next = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* t = mesh.getTile(i);
        if (!t || !t->header) continue;
        for (int p = 0; p < t->header->polyCount; ++p) {
            if (islands_[static_cast<std::size_t>(tileBase_[static_cast<std::size_t>(i)] + p)] >= 0) continue;
            // Flood the new island across the polygons' links, tile seams included.
            open.assign(1, mesh.getPolyRefBase(t) | static_cast<dtPolyRef>(p));
            islands_[static_cast<std::size_t>(tileBase_[static_cast<std::size_t>(i)] + p)] = next;
            while (!open.empty()) {
                const dtPolyRef ref = open.back();
                open.pop_back();
                const dtMeshTile* tile = nullptr;
                const dtPoly* poly = nullptr;
                mesh.getTileAndPolyByRefUnsafe(ref, &tile, &poly);
                for (unsigned int k = poly->firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
                    const dtPolyRef nb = tile->links[k].ref;
                    int& island = islands_[static_cast<std::size_t>(islandIndex(nb))];
                    if (island >= 0) continue;
                    // Numbered when pushed rather than when popped, so a polygon reached over
                    // several links enters the list only once.
                    island = next;
                    open.push_back(nb);
                }
            }
            ++next;
        }
    }
}

// Does no checking of its own: the reference must belong to a tile now in the mesh, or the lookup
// runs outside tileBase_. islandOf validates first, and the flood passes only references taken
// from live links.
int NavMesh::islandIndex(dtPolyRef ref) const {
    unsigned int salt = 0, tile = 0, poly = 0;
    mesh_->decodePolyId(ref, salt, tile, poly);
    return tileBase_[tile] + static_cast<int>(poly);
}

int NavMesh::islandOf(dtPolyRef ref) const {
    if (!ref || !mesh_->isValidPolyRef(ref)) return -1;
    return islands_[static_cast<std::size_t>(islandIndex(ref))];
}

namespace {

// Detour's own nearest-polygon rule, with an island test and a strict box.
class NearestQuery final : public dtPolyQuery {
  public:
    // Keeps the two float pointers without copying, so the point and extents must outlive the
    // query. An island below 0 turns the island test off.
    NearestQuery(const NavMesh& mesh, const dtNavMeshQuery& query, const float* p, const float* extents,
                 int island)
        : mesh_(mesh), query_(query), p_(p), extents_(extents), island_(island) {}

    void process(const dtMeshTile* tile, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            // Tested first because it is a table lookup, which spares other islands' polygons the
            // closest-point geometry.
            if (island_ >= 0 && mesh_.islandOf(refs[i]) != island_) continue;
            float closest[3];
            bool over = false;
            query_.closestPointOnPoly(refs[i], p_, closest, &over);
            float diff[3];
            dtVsub(diff, p_, closest);
            // Detour clamps the search box into each tile's bounds; keep only what the box really holds.
            if (std::abs(diff[0]) > extents_[0] || std::abs(diff[1]) > extents_[1] ||
                std::abs(diff[2]) > extents_[2])
                continue;
            float d;
            if (over) {
                // Over a polygon only the height beyond the climb counts. With a climb of 0.4, a
                // point 0.5 above scores 0.1² = 0.01, while a polygon 0.05 off to the side scores
                // 0.0025 and wins; at 0.3 above, the score is 0 and nothing beats it. On a tie the
                // polygon seen first stays.
                d = std::abs(diff[1]) - tile->header->walkableClimb;
                d = d > 0.f ? d * d : 0.f;
            } else {
                d = dtVlenSqr(diff);
            }
            if (d < best) {
                best = d;
                ref = refs[i];
                dtVcopy(point, closest);
            }
        }
    }

    float best = FLT_MAX;
    dtPolyRef ref = 0;
    float point[3] = {0.f, 0.f, 0.f};

  private:
    const NavMesh& mesh_;
    const dtNavMeshQuery& query_;
    const float* p_;
    const float* extents_;
    int island_;
};

}  // namespace

// Sizes the buffers to the kMaxPathPolys limit that findPath and raycast give Detour as capacity,
// so a search has to come through here before use. The mesh must already be initialised, since the
// query keeps a pointer to it.
bool NavMesh::initSearch(NavMeshSearch& search) const {
    search.query.reset(dtAllocNavMeshQuery());
    if (!search.query || dtStatusFailed(search.query->init(mesh_.get(), kMaxNodes))) return false;
    search.polys.resize(kMaxPathPolys);
    // Three floats per corner: 2048 corners take 6144 floats.
    search.straight.resize(kMaxPathPolys * 3);
    return true;
}

std::unique_ptr<NavMeshSearch> NavMesh::makeSearch() const {
    auto search = std::make_unique<NavMeshSearch>();
    if (!initSearch(*search)) return nullptr;
    return search;
}

bool NavMesh::nearestPoly(const dtNavMeshQuery& query, const glm::vec3& p, const glm::vec3& extents,
                          dtPolyRef& ref, glm::vec3& out, int island) const {
    // Detour wants float arrays; &p.x serves as one because the three floats of a glm::vec3 lie
    // side by side.
    NearestQuery q(*this, query, &p.x, &extents.x, island);
    // A query that succeeds may still have found nothing, which shows as a zero ref. In both cases
    // ref and out are left untouched.
    if (dtStatusFailed(query.queryPolygons(&p.x, &extents.x, &filter_, &q)) || !q.ref) return false;
    ref = q.ref;
    out = toVec(q.point);
    return true;
}

bool NavMesh::nearestReachable(const dtNavMeshQuery& query, dtPolyRef from, const glm::vec3& to, dtPolyRef& ref,
                               glm::vec3& out) const {
    // A start without an island has to stop here: passed on, -1 would mean "any island" and could
    // return an unreachable polygon.
    const int island = islandOf(from);
    if (island < 0) return false;
    return nearestPoly(query, to, kDefaultExtents, ref, out, island) ||
           nearestPoly(query, to, kWideExtents, ref, out, island);
}

// Layout: magic, version, settings, grid parameters, tile count, then each tile as its size and
// raw Detour data, and last a digest of everything before it.
std::vector<std::uint8_t> NavMesh::serialize() const {
    Writer w;
    w.put(kMagic);
    w.put(kVersion);
    eachSetting(settings_, [&](const auto& v) { w.put(v); });
    const dtNavMeshParams& p = *mesh_->getParams();
    w.put(p.orig[0]), w.put(p.orig[1]), w.put(p.orig[2]);
    w.put(p.tileWidth), w.put(p.tileHeight), w.put(p.maxTiles), w.put(p.maxPolys);
    const dtNavMesh& mesh = *mesh_;
    w.put(static_cast<std::uint32_t>(tileCount()));
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* t = mesh.getTile(i);
        if (!t || !t->header || t->dataSize <= 0) continue;
        w.put(static_cast<std::uint32_t>(t->dataSize));
        w.put(t->data, static_cast<std::size_t>(t->dataSize));
    }
    w.put(Digest().bytes(w.bytes.data(), w.bytes.size()).result());
    // bytes is a member of a local, so without the move the return would copy the whole blob.
    return std::move(w.bytes);
}

std::unique_ptr<NavMesh> NavMesh::deserialize(std::span<const std::uint8_t> bytes, std::string* error) {
    std::uint64_t sum = 0;
    // The least that can be examined is 16 bytes: magic and version, 4 each, and the 8-byte
    // digest.
    if (bytes.size() < sizeof sum + 8) {
        setError(error, "navigation mesh data: cut short");
        return nullptr;
    }
    const std::span<const std::uint8_t> body = bytes.first(bytes.size() - sizeof sum);
    std::memcpy(&sum, bytes.data() + body.size(), sizeof sum);
    // Checked before any field is read, so data truncated to 16 bytes or more is normally reported
    // as damaged rather than cut short, while an intact blob of another version still gets the
    // version message.
    if (Digest().bytes(body.data(), body.size()).result() != sum) {
        setError(error, "navigation mesh data: damaged (checksum)");
        return nullptr;
    }
    Reader r(body);
    std::uint32_t magic = 0, version = 0;
    if (!r.get(magic) || !r.get(version) || magic != kMagic || version != kVersion) {
        setError(error, "navigation mesh data: not this format or version");
        return nullptr;
    }
    NavMeshBuildSettings settings;
    bool ok = true;
    // Once a read fails, ok stays false and the later fields are skipped, so one test after the
    // header covers them all.
    eachSetting(settings, [&](auto& v) { ok = ok && r.get(v); });
    NavMeshTiles tiles;
    dtNavMeshParams& p = tiles.params;
    std::uint32_t count = 0;
    ok = ok && r.get(p.orig[0]) && r.get(p.orig[1]) && r.get(p.orig[2]) && r.get(p.tileWidth) &&
         r.get(p.tileHeight) && r.get(p.maxTiles) && r.get(p.maxPolys) && r.get(count);
    if (!ok || p.maxTiles <= 0 || count > static_cast<std::uint32_t>(p.maxTiles)) {
        setError(error, "navigation mesh data: bad header");
        return nullptr;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t size = 0;
        const std::uint8_t* data = r.get(size) ? r.take(size) : nullptr;
        if (!data || size == 0) {
            setError(error, "navigation mesh data: a tile is cut short");
            return nullptr;
        }
        NavMeshTiles::Tile t;
        // Detour frees tile data with its own dtFree once the tile is added, so the copy must come
        // from dtAlloc, not from new.
        t.data.reset(static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM)));
        if (!t.data) return nullptr;
        std::memcpy(t.data.get(), data, size);
        t.size = static_cast<int>(size);
        tiles.tiles.push_back(std::move(t));
    }
    return fromTiles(std::move(tiles), settings, error);
}

// Slots in Detour's tile array may be empty; only those with a header hold a tile.
int NavMesh::tileCount() const {
    const dtNavMesh& mesh = *mesh_;
    int n = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* t = mesh.getTile(i);
        if (t && t->header) ++n;
    }
    return n;
}

int NavMesh::polygonCount() const {
    const dtNavMesh& mesh = *mesh_;
    int n = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* t = mesh.getTile(i);
        if (t && t->header) n += t->header->polyCount;
    }
    return n;
}

// Snaps both ends to the mesh, finds a corridor of polygons, then pulls it straight into corners.
// It writes only to the given search and the outputs, which is what lets several threads run it on
// separate searches.
bool NavMesh::findPath(NavMeshSearch& search, const glm::vec3& from, const glm::vec3& to,
                       std::vector<glm::vec3>& corners, const glm::vec3& extents, bool* partial) const {
    dtNavMeshQuery& query = *search.query;
    std::vector<dtPolyRef>& polys = search.polys;
    dtPolyRef startRef = 0, endRef = 0;
    glm::vec3 startAt, endAt;
    if (!nearestPoly(query, from, extents, startRef, startAt, -1) ||
        !nearestPoly(query, to, extents, endRef, endAt, -1))
        return false;
    bool cut = false;
    // The goal is swapped for one on the start's island before the search; otherwise A* would
    // spread over the start's island looking for a polygon it cannot reach. The replacement is
    // sought near the original `to`, not near its snapped point.
    if (islandOf(endRef) != islandOf(startRef)) {
        cut = true;
        if (dtPolyRef near = 0; nearestReachable(query, startRef, to, near, endAt)) endRef = near;
    }
    float* start = &startAt.x;
    float* end = &endAt.x;
    int n = 0;
    if (dtStatusFailed(query.findPath(startRef, endRef, start, end, &filter_, polys.data(), &n, kMaxPathPolys)) ||
        n == 0)
        return false;
    // A path that stops short ends at the point of its last polygon nearest to the goal.
    const bool reached = polys[static_cast<std::size_t>(n - 1)] == endRef;
    // Also happens within one island, when the search runs out of nodes or the corridor outgrows
    // its buffer. The end is moved onto the last polygon so that the straight path finishes inside
    // the corridor.
    if (!reached) query.closestPointOnPoly(polys[static_cast<std::size_t>(n - 1)], end, end, nullptr);
    int count = 0;
    if (dtStatusFailed(query.findStraightPath(start, end, polys.data(), n, search.straight.data(), nullptr,
                                              nullptr, &count, kMaxPathPolys)) ||
        count == 0)
        return false;
    // The first write to corners: every failure has returned by now, so a caller's old path
    // survives one.
    corners.clear();
    for (int i = 0; i < count; ++i)
        corners.push_back(toVec(&search.straight[static_cast<std::size_t>(i) * 3]));
    if (partial) *partial = cut || !reached;
    return true;
}

bool NavMesh::nearestPoint(const glm::vec3& p, glm::vec3& out, const glm::vec3& extents) const {
    dtPolyRef ref = 0;
    return nearestPoly(p, extents, ref, out);
}

// Not const because it fills own_.polys, the buffer shared with findPath on the mesh's own search.
bool NavMesh::raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit) {
    dtPolyRef startRef = 0;
    glm::vec3 startAt;
    // The mesh ends about an agent's radius short of a wall, so a start right beside one must
    // still snap. A radius of 0.4 and a cell of 0.2 search 0.6 to each side.
    const float reach = settings_.agentRadius + settings_.cellSize;
    if (!nearestPoly(from, {reach, settings_.agentHeight, reach}, startRef, startAt)) {
        hit = NavMeshHit{from, glm::vec3(0.f), 0.f, true};
        return true;
    }
    const float* start = &startAt.x;
    float t = 0.f;
    float normal[3] = {0.f, 0.f, 0.f};
    int n = 0;
    if (dtStatusFailed(own_.query->raycast(startRef, start, &to.x, &filter_, &t, normal, own_.polys.data(), &n,
                                       kMaxPathPolys)) ||
        n == 0) {
        // A walk Detour refuses reads as blocked on the spot: distance 0 and no normal.
        hit = NavMeshHit{toVec(start), glm::vec3(0.f), 0.f, true};
        return true;
    }
    const glm::vec3 s = toVec(start);
    const bool blocked = t <= 1.f;  // FLT_MAX: the walk reached the end
    // t is the fraction of the way from the snapped start: at 0.3 on a 10 m line, the stop is 3 m
    // along.
    glm::vec3 at = blocked ? s + (to - s) * t : to;
    float height = at.y;
    // The straight line ignores slopes, so the height is taken from the last polygon crossed; if
    // Detour gives none, the line's own height stays. This precedes the distance, which therefore
    // includes the climb.
    if (dtStatusSucceed(own_.query->getPolyHeight(own_.polys[static_cast<std::size_t>(n - 1)], &at.x, &height)))
        at.y = height;
    hit.position = at;
    hit.normal = blocked ? toVec(normal) : glm::vec3(0.f);
    hit.distance = glm::length(at - s);
    hit.hit = blocked;
    return blocked;
}

bool NavMesh::isOnMesh(const glm::vec3& p, float verticalTolerance) const {
    dtPolyRef ref = 0;
    glm::vec3 nearest;
    // One cell to each side is enough to find the polygon underfoot; the vertical reach is the
    // tolerance itself.
    if (!nearestPoly(p, {settings_.cellSize, verticalTolerance, settings_.cellSize}, ref, nearest))
        return false;
    bool over = false;
    float onPoly[3];
    // Asked again for the over flag, which nearestPoly does not pass on. A point just outside an
    // edge can have a polygon within the box and still not stand on it.
    own_.query->closestPointOnPoly(ref, &p.x, onPoly, &over);
    return over && std::abs(nearest.y - p.y) <= verticalTolerance;
}

}  // namespace bc
