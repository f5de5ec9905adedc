#include "layout/Repulsion.h"

#include "foundation/THelperThread.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Nodes summed side by side: four in one SSE register, which every x86-64 processor has, or
// eight in one AVX register where the processor has AVX2, which compares eight indices at once.
// The lanes do the same IEEE operations in the same order, so the results are the same bits
// either way.
using TFloats4 = float __attribute__((vector_size(4 * sizeof(float))));
using TMask4 = int32_t __attribute__((vector_size(4 * sizeof(int32_t))));
using TFloats8 = float __attribute__((vector_size(8 * sizeof(float))));
using TMask8 = int32_t __attribute__((vector_size(8 * sizeof(int32_t))));

// Whole groups of this many nodes go to each thread, whichever width sums them.
constexpr int32_t kGroup = 8;

// Below this many nodes sharing a step with the helper costs more than it saves.
constexpr int32_t kHelpedNodes = 256;
// Lanes a thread takes at a time when two share a step: a few dozen runs in a large network.
constexpr int32_t kRun = 4 * kGroup;

// Below this many nodes comparing all pairs is as quick as sorting them into cells.
constexpr int32_t kGridNodes = 256;
// Cells this many to the radius: smaller cells fit the circle of the radius more closely, but
// add runs of lanes, each widened to whole groups.
constexpr int32_t kCellsPerRadius = 2;
// The grid compares the nodes that rounding might bring just within the radius, and its cells
// are a little wider still, so that nodes two cells apart stay beyond the radius.
constexpr double kRadiusMargin = 1.001;
constexpr double kCellMargin = 1.002;
// A group of lanes of the grid, which loads and stores its sums, costs about this many fifths of
// one comparing all pairs; each run of cells about as much as kRunCost groups.
constexpr int64_t kGridGroupFifths = 6;
constexpr int64_t kRunCost = 2;
// Threads take the rows of cells in about this many bands of equal places; each band looks at
// every node once.
constexpr int32_t kBands = 8;

// Node i's sum, one pair after the other.
void SumForNode(const TRepulsion& input, int32_t i, std::span<float> sumX, std::span<float> sumY,
                QRandomGenerator& random)
{
    float sx = 0;
    float sy = 0;
    if (i != input.Ego) {
        const int32_t n = int32_t(input.X.size());
        for (int32_t j = 0; j < n; ++j) {
            if (j == i)
                continue;
            float dx = input.X[size_t(i)] - input.X[size_t(j)];
            float dy = input.Y[size_t(i)] - input.Y[size_t(j)];
            float q = dx * dx + dy * dy;
            // Written as the vector sum tests it: a position that is no number is within no radius.
            if (!(q < input.R2))
                continue;
            if (q == 0) {
                q = 1;
                dx = 2 * float(random.generateDouble()) - 1;
                dy = 2 * float(random.generateDouble()) - 1;
            }
            if (j == input.Ego)
                q = q / 5;
            const float k = input.K2 / q;
            sx += dx * k;
            sy += dy * k;
        }
    }
    sumX[size_t(i)] = sx;
    sumY[size_t(i)] = sy;
}

// The push of one node on others: added to the sums sx, sy of the nodes in lanes at x, y where
// they differ from it. Beyond the radius, and on lanes that are no nodes, 0 is added, which leaves
// a sum as it is: a sum that starts as +0 never becomes -0, the one value adding +0 changes. A
// pair whose squared distance is 0, on one spot or nearly, makes both sums infinite or no
// number, so that they are summed again in order with their random directions.
struct TPush
{
    float X;
    float Y;
    float R2;
    float K2;
    int32_t Node;
    bool Ego;

    TPush(const TRepulsion& input, int32_t j)
        : X(input.X[size_t(j)]), Y(input.Y[size_t(j)]), R2(input.R2), K2(input.K2), Node(j), Ego(j == input.Ego)
    {
    }

    template <typename TLanes, typename TMask>
    inline __attribute__((always_inline)) void AddTo(TLanes x, TLanes y, TMask nodes, TLanes& sx, TLanes& sy) const
    {
        const TLanes dx = x - X;
        const TLanes dy = y - Y;
        const TLanes q = dx * dx + dy * dy;
        // Masking the bits keeps the selection in vector registers.
        const TMask near = (q < R2) & (nodes != Node);
        const TLanes k = K2 / (Ego ? q / 5 : q);
        sx += (TLanes)((TMask)(dx * k) & near);
        sy += (TLanes)((TMask)(dy * k) & near);
    }
};

// The sums of the nodes from 'from' (a multiple of the lane count) up to 'to', each over all
// nodes.
struct TAllPairs
{
    const TRepulsion& Input;
    int32_t From;
    int32_t To;
    std::span<float> SumX;
    std::span<float> SumY;

    template <typename TLanes, typename TMask>
    inline __attribute__((always_inline)) void Run() const
    {
        const int32_t n = int32_t(Input.X.size());
        constexpr int32_t Lanes = int32_t(sizeof(TLanes) / sizeof(float));
        for (int32_t first = From; first < To; first += Lanes) {
            TLanes xi{};
            TLanes yi{};
            TMask index{};
            for (int32_t lane = 0; lane < Lanes; ++lane) {
                // Lanes beyond the last node repeat it; their sums are thrown away.
                const int32_t i = std::min(first + lane, n - 1);
                xi[lane] = Input.X[size_t(i)];
                yi[lane] = Input.Y[size_t(i)];
                index[lane] = first + lane;
            }
            TLanes sx{};
            TLanes sy{};
            for (int32_t j = 0; j < n; ++j)
                TPush(Input, j).AddTo(xi, yi, index, sx, sy);
            for (int32_t lane = 0; lane < Lanes && first + lane < To; ++lane) {
                const bool ego = first + lane == Input.Ego;
                SumX[size_t(first + lane)] = ego ? 0.0f : sx[lane];
                SumY[size_t(first + lane)] = ego ? 0.0f : sy[lane];
            }
        }
    }
};

// The nodes sorted into square cells, row after row, each cell's nodes in their order; each row
// padded with places that are no number to whole groups of lanes. Nodes in cells more than
// Reach[d] columns apart, in rows d apart, are beyond the radius.
struct TGrid
{
    int32_t Columns = 0;
    int32_t Rows = 0;
    std::vector<int32_t> Reach;
    // Per node its cell, row -1 for a node without a place; per cell where its places begin.
    std::vector<int32_t> Row, Column;
    std::vector<int32_t> Start;
    // Per place.
    std::vector<float> X, Y, SumX, SumY;
    std::vector<int32_t> Node;

    // The first rows of the bands, and the end of the last.
    std::vector<int32_t> Bands;

    // The places of the cells around 'column' in 'row', seen from a node 'rows' away, widened
    // to whole groups of lanes: the cells this adds lie beyond the radius.
    std::pair<int32_t, int32_t> Places(int32_t row, int32_t column, int32_t rows) const
    {
        const int32_t reach = Reach[size_t(std::abs(rows))];
        const size_t first = size_t(row) * size_t(Columns);
        return {Start[first + size_t(std::max(column - reach, 0))] / kGroup * kGroup,
                (Start[first + size_t(std::min(column + reach, Columns - 1)) + 1] + kGroup - 1) / kGroup * kGroup};
    }
};

// The sums of the nodes in one band of the grid: every node pushes those in the cells around it in
// turn, so that each sum is still added in the nodes' order.
struct TGridBand
{
    const TRepulsion& Input;
    TGrid& Grid;
    int32_t Band;

    template <typename TLanes, typename TMask>
    inline __attribute__((always_inline)) void Run() const
    {
        constexpr int32_t Lanes = int32_t(sizeof(TLanes) / sizeof(float));
        const int32_t rows = int32_t(Grid.Reach.size()) - 1;
        const float* const placeX = Grid.X.data();
        const float* const placeY = Grid.Y.data();
        const int32_t* const node = Grid.Node.data();
        float* const sumX = Grid.SumX.data();
        float* const sumY = Grid.SumY.data();
        const int32_t firstRow = Grid.Bands[size_t(Band)];
        const int32_t lastRow = Grid.Bands[size_t(Band) + 1] - 1;
        for (int32_t j = 0; j < int32_t(Input.X.size()); ++j) {
            const int32_t row = Grid.Row[size_t(j)];
            if (row < 0 || row + rows < firstRow || row - rows > lastRow)
                continue;
            const int32_t column = Grid.Column[size_t(j)];
            const TPush push(Input, j);
            for (int32_t near = std::max(row - rows, firstRow); near <= std::min(row + rows, lastRow); ++near) {
                const auto [from, to] = Grid.Places(near, column, near - row);
                for (int32_t p = from; p < to; p += Lanes) {
                    TLanes x, y, sx, sy;
                    TMask nodes;
                    std::memcpy(&x, placeX + p, sizeof x);
                    std::memcpy(&y, placeY + p, sizeof y);
                    std::memcpy(&nodes, node + p, sizeof nodes);
                    std::memcpy(&sx, sumX + p, sizeof sx);
                    std::memcpy(&sy, sumY + p, sizeof sy);
                    push.AddTo(x, y, nodes, sx, sy);
                    std::memcpy(sumX + p, &sx, sizeof sx);
                    std::memcpy(sumY + p, &sy, sizeof sy);
                }
            }
        }
    }
};

template <typename TKernel>
void RunSse(const TKernel& kernel)
{
    kernel.template Run<TFloats4, TMask4>();
}

#if defined(__x86_64__)
template <typename TKernel>
__attribute__((target("avx2"))) void RunAvx(const TKernel& kernel)
{
    kernel.template Run<TFloats8, TMask8>();
}
#endif

// Runs the kernel on the widest lanes the processor has.
template <typename TKernel>
void RunLanes(const TKernel& kernel)
{
#if defined(__x86_64__)
    static const bool avx = __builtin_cpu_supports("avx2");
    if (avx) {
        RunAvx(kernel);
        return;
    }
#endif
    RunSse(kernel);
}

// Fills the grid where it promises less work than comparing all pairs: in large networks whose
// nodes spread over many cells.
bool MakeGrid(const TRepulsion& input, TGrid& grid)
{
    const int32_t n = int32_t(input.X.size());
    if (n < kGridNodes || !(input.R2 > 0) || !std::isfinite(input.R2))
        return false;
    const auto placed = [&](int32_t i) {
        return std::isfinite(input.X[size_t(i)]) && std::isfinite(input.Y[size_t(i)]);
    };
    double left = std::numeric_limits<double>::infinity();
    double top = left;
    double right = -left;
    double bottom = -left;
    for (int32_t i = 0; i < n; ++i) {
        if (placed(i)) {
            left = std::min(left, double(input.X[size_t(i)]));
            right = std::max(right, double(input.X[size_t(i)]));
            top = std::min(top, double(input.Y[size_t(i)]));
            bottom = std::max(bottom, double(input.Y[size_t(i)]));
        }
    }
    if (!(left <= right))
        return false;
    // Cells d1 and d2 apart hold nodes more than (d1 - 1, d2 - 1) cells apart.
    const double limit = double(input.R2) * kRadiusMargin;
    double size = std::sqrt(double(input.R2) * kCellMargin) / kCellsPerRadius;
    // Far-flung nodes take wider cells rather than more cells than nodes.
    while ((std::floor((right - left) / size) + 1) * (std::floor((bottom - top) / size) + 1) > 2.0 * n)
        size *= 2;
    grid.Columns = int32_t((right - left) / size) + 1;
    grid.Rows = int32_t((bottom - top) / size) + 1;
    grid.Reach.clear();
    for (double rows = 0; rows * rows * size * size < limit; ++rows) {
        int32_t columns = 1;
        while ((double(columns) * columns + rows * rows) * size * size < limit)
            ++columns;
        grid.Reach.push_back(columns);
        if (rows == 0)
            grid.Reach.push_back(columns);
    }

    const size_t cells = size_t(grid.Columns) * size_t(grid.Rows);
    std::vector<int32_t> counts(cells, 0);
    grid.Row.assign(size_t(n), -1);
    grid.Column.assign(size_t(n), 0);
    for (int32_t i = 0; i < n; ++i) {
        if (placed(i)) {
            grid.Column[size_t(i)] = std::min(int32_t((input.X[size_t(i)] - left) / size), grid.Columns - 1);
            grid.Row[size_t(i)] = std::min(int32_t((input.Y[size_t(i)] - top) / size), grid.Rows - 1);
            ++counts[size_t(grid.Row[size_t(i)] * grid.Columns + grid.Column[size_t(i)])];
        }
    }
    // Each row starts a group of lanes, so that threads taking different rows share none.
    grid.Start.assign(cells + 1, 0);
    int32_t start = 0;
    for (size_t cell = 0; cell < cells; ++cell) {
        if (cell % size_t(grid.Columns) == 0)
            start = (start + kGroup - 1) / kGroup * kGroup;
        grid.Start[cell] = start;
        start += counts[cell];
    }
    grid.Start[cells] = (start + kGroup - 1) / kGroup * kGroup;

    // Each node pushes the nodes of the runs of cells around it.
    int64_t work = 0;
    const int32_t rows = int32_t(grid.Reach.size()) - 1;
    for (int32_t row = 0; row < grid.Rows; ++row)
        for (int32_t column = 0; column < grid.Columns; ++column) {
            const int64_t count = counts[size_t(row * grid.Columns + column)];
            for (int32_t near = std::max(row - rows, 0); near <= std::min(row + rows, grid.Rows - 1); ++near) {
                const auto [from, to] = grid.Places(near, column, near - row);
                work += count * ((to - from) / kGroup + kRunCost);
            }
        }
    if (work * kGridGroupFifths >= int64_t((n + kGroup - 1) / kGroup) * n * 5)
        return false;

    const int32_t places = grid.Start[cells];
    const auto rowStart = [&](int32_t row) { return grid.Start[size_t(row) * size_t(grid.Columns)]; };
    grid.Bands.assign(1, 0);
    for (int32_t row = 1; row <= grid.Rows; ++row)
        if (row == grid.Rows || rowStart(row) - rowStart(grid.Bands.back()) >= places / kBands)
            grid.Bands.push_back(row);
    grid.X.assign(size_t(places), std::numeric_limits<float>::quiet_NaN());
    grid.Y.assign(size_t(places), std::numeric_limits<float>::quiet_NaN());
    grid.Node.assign(size_t(places), -1);
    grid.SumX.assign(size_t(places), 0.0f);
    grid.SumY.assign(size_t(places), 0.0f);
    std::vector<int32_t> next(grid.Start.begin(), grid.Start.end() - 1);
    for (int32_t i = 0; i < n; ++i) {
        if (grid.Row[size_t(i)] >= 0) {
            const size_t p = size_t(next[size_t(grid.Row[size_t(i)] * grid.Columns + grid.Column[size_t(i)])]++);
            grid.X[p] = input.X[size_t(i)];
            grid.Y[p] = input.Y[size_t(i)];
            grid.Node[p] = i;
        }
    }
    return true;
}

} // namespace

void SumRepulsionInOrder(const TRepulsion& input, std::span<float> sumX, std::span<float> sumY,
                         QRandomGenerator& random)
{
    for (int32_t i = 0; i < int32_t(input.X.size()); ++i)
        SumForNode(input, i, sumX, sumY, random);
}

void SumRepulsion(const TRepulsion& input, std::span<float> sumX, std::span<float> sumY, QRandomGenerator& random,
                  THelperThread* helper, const std::function<void()>& meanwhile)
{
    const int32_t n = int32_t(input.X.size());
    TGrid grid;
    const bool gridded = MakeGrid(input, grid);
    // Threads take runs of lanes, or bands of the grid, until none are left, so that a thread
    // slowed by other work does not hold the step up; the parts do not depend on each other.
    const int32_t end = gridded ? int32_t(grid.Bands.size()) - 1 : n;
    const int32_t part = gridded ? 1 : kRun;
    std::atomic<int32_t> next = 0;
    const auto take = [&] {
        for (int32_t from = next.fetch_add(part); from < end; from = next.fetch_add(part)) {
            if (gridded)
                RunLanes(TGridBand{input, grid, from});
            else
                RunLanes(TAllPairs{input, from, std::min(from + part, end), sumX, sumY});
        }
    };
    const auto mine = [&] {
        if (meanwhile)
            meanwhile();
        take();
    };
    if (helper && n >= kHelpedNodes)
        helper->Run(take, mine);
    else
        mine();
    if (gridded) {
        std::fill(sumX.begin(), sumX.end(), 0.0f);
        std::fill(sumY.begin(), sumY.end(), 0.0f);
        for (size_t p = 0; p < grid.Node.size(); ++p) {
            if (grid.Node[p] >= 0 && grid.Node[p] != input.Ego) {
                sumX[size_t(grid.Node[p])] = grid.SumX[p];
                sumY[size_t(grid.Node[p])] = grid.SumY[p];
            }
        }
    }
    // Random directions are drawn in the order of the pairs, as the plain sum draws them; the
    // nodes summed again without a pair on one spot come out the same as the first time.
    for (int32_t i = 0; i < n; ++i)
        if (!std::isfinite(sumX[size_t(i)]) || !std::isfinite(sumY[size_t(i)]))
            SumForNode(input, i, sumX, sumY, random);
}
