#pragma once

#include "analysis/TAnalysisGraph.h"
#include "analysis/TAnalysisProgress.h"

#include <igraph.h>

#include <QString>

#include <functional>
#include <mutex>
#include <vector>

// A stretch of a computation's progress, as fractions of the whole.
struct TProgressSpan
{
    double From = 0;
    double To = 1;

    // The point a fraction of the way along.
    double At(double fraction) const { return From + (To - From) * fraction; }
    // The stretch from a to b of this one, a and b being fractions of it.
    TProgressSpan Part(double a, double b) const { return {At(a), At(b)}; }
};

// The one way into igraph. Debian's igraph is built without thread safety (IGRAPH_THREAD_SAFE
// is 0): its error, warning, progress and interruption handlers, the stack it frees on errors
// and its random generator are shared by the whole process. A session therefore holds a lock
// that keeps every other computation waiting, and maps the handlers onto its progress while
// it lives: igraph's failures become EAnalysisError, a cancel EAnalysisCancelled.
class TIgraphSession
{
public:
    explicit TIgraphSession(TAnalysisProgress* progress);
    ~TIgraphSession();
    TIgraphSession(const TIgraphSession&) = delete;
    TIgraphSession& operator=(const TIgraphSession&) = delete;

    // Starts a part of the work that takes the progress over the span; raises
    // EAnalysisCancelled when the user has cancelled.
    void Begin(TProgressSpan span);
    // Reports how far the current part has come, from 0 to 1.
    void PartDone(double fraction);
    // The whole work is done.
    void Finish();
    // Raises the exception that belongs to an igraph result other than success.
    void Check(igraph_error_t result) const;
    // In a forked child (TForkedWork): igraph must neither report progress to the parent's
    // user interface nor record errors in the parent's session; a failure just fails the child.
    static void SilenceInChild();

private:
    static igraph_error_t Interrupt(void* data);
    static igraph_error_t Progress(const char* message, igraph_real_t percent, void* data);
    static void Error(const char* reason, const char* file, int line, igraph_error_t error);
    static void Warning(const char* reason, const char* file, int line);
    bool Cancelled() const { return FProgress && FProgress->Cancelled(); }

    std::unique_lock<std::mutex> FLock;
    TAnalysisProgress* FProgress;
    TProgressSpan FSpan;
    int FReported = -1;
    QString FError;
    igraph_error_handler_t* FOldError = nullptr;
    igraph_warning_handler_t* FOldWarning = nullptr;
    igraph_progress_handler_t* FOldProgress = nullptr;
    igraph_interruption_handler_t* FOldInterrupt = nullptr;
};

// An igraph vector that frees itself.
class TIgVector
{
public:
    explicit TIgVector(igraph_integer_t size = 0);
    ~TIgVector() { igraph_vector_destroy(&V); }
    TIgVector(const TIgVector&) = delete;
    TIgVector& operator=(const TIgVector&) = delete;
    double operator[](igraph_integer_t i) const { return VECTOR(V)[i]; }
    igraph_integer_t size() const { return igraph_vector_size(&V); }

    igraph_vector_t V;
};

// An igraph matrix that frees itself.
class TIgMatrix
{
public:
    TIgMatrix();
    ~TIgMatrix() { igraph_matrix_destroy(&M); }
    TIgMatrix(const TIgMatrix&) = delete;
    TIgMatrix& operator=(const TIgMatrix&) = delete;

    igraph_matrix_t M;
};

class TIgIntVector
{
public:
    explicit TIgIntVector(igraph_integer_t size = 0);
    explicit TIgIntVector(const std::vector<int>& values);
    ~TIgIntVector() { igraph_vector_int_destroy(&V); }
    TIgIntVector(const TIgIntVector&) = delete;
    TIgIntVector& operator=(const TIgIntVector&) = delete;
    igraph_integer_t operator[](igraph_integer_t i) const { return VECTOR(V)[i]; }
    igraph_integer_t size() const { return igraph_vector_int_size(&V); }

    igraph_vector_int_t V;
};

// An undirected igraph graph that frees itself: the persons and ties of a snapshot, or the
// part of another graph that some of its vertices span, which keeps their order. Directed both
// ways, for what igraph offers for directed graphs only, each tie is a pair of edges.
class TIgraph
{
public:
    TIgraph(const TIgraphSession& session, const TAnalysisGraph& graph, bool directedBothWays = false);
    TIgraph(const TIgraphSession& session, const TIgraph& whole, const std::vector<int>& vertices);
    ~TIgraph() { igraph_destroy(&G); }
    TIgraph(const TIgraph&) = delete;
    TIgraph& operator=(const TIgraph&) = delete;

    igraph_integer_t VertexCount() const { return igraph_vcount(&G); }
    igraph_integer_t EdgeCount() const { return igraph_ecount(&G); }
    // Whether following the shortest paths from every vertex is work enough to share it with a
    // child process (TForkedWork): from about 5 ms of igraph's work, a few times what a fork costs.
    bool PathsWorthAChildProcess() const
    {
        return double(VertexCount()) * double(VertexCount() + EdgeCount()) >= 5e5;
    }

    igraph_t G;
};

// The tie strengths in the order of the graph's edges.
class TIgStrengths
{
public:
    explicit TIgStrengths(const TAnalysisGraph& graph);
    const igraph_vector_t* Strengths() const { return &FValues.V; }
    // The weights of the measures that weigh ties: the strengths, or none (every tie alike)
    // when no tie is stronger than 0, as a network whose strengths were never set.
    const igraph_vector_t* Weights() const { return FWeighted ? &FValues.V : nullptr; }

private:
    TIgVector FValues;
    bool FWeighted;
};

struct TNetworkMeasures;
struct TCircles;

// How far each person is from the others it reaches: the sum of the distances and the longest
// (both 0 for a person who reaches nobody).
struct TDistanceTotals
{
    std::vector<double> Sum;
    std::vector<double> Longest;
};

// The computations that a report runs in its own session, each over a span of its progress.
// Given distances, the measures take closeness from the distances between all persons, which
// they then give too: a report needs them anyway, and one pass over the paths is saved. The
// caller's own work meanwhile, if any, is done while a child process follows the paths.
TNetworkMeasures MeasuresInSession(TIgraphSession& session, const TIgraph& graph, const TAnalysisGraph& snapshot,
                                   TProgressSpan span, TDistanceTotals* distances = nullptr,
                                   const std::function<void(TProgressSpan)>& meanwhile = {});
TCircles CirclesInSession(TIgraphSession& session, const TIgraph& graph, const TAnalysisGraph& snapshot, unsigned seed,
                          TProgressSpan span);
