/*
 * Wraps igraph's process-wide handlers and memory in C++ objects. A session takes the global lock
 * for its lifetime and points igraph's four handlers at static functions that find it through
 * gSession. It puts the old handlers back when destroyed. Begin and PartDone map igraph's
 * percentages onto a span of the report, and Check turns results into exceptions. The vector,
 * matrix and graph wrappers throw when igraph cannot set them up and free them in their
 * destructors.
 */
#include "analysis/TIgraphSession.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

std::mutex gIgraphLock;
// The session that owns igraph's handlers now; set only while gIgraphLock is held.
TIgraphSession* gSession = nullptr;

} // namespace

// FLock is the first member, so the lock is held before gSession is set.
TIgraphSession::TIgraphSession(TAnalysisProgress* progress) : FLock(gIgraphLock), FProgress(progress)
{
    gSession = this;
    FOldError = igraph_set_error_handler(&TIgraphSession::Error);
    FOldWarning = igraph_set_warning_handler(&TIgraphSession::Warning);
    FOldProgress = igraph_set_progress_handler(&TIgraphSession::Progress);
    FOldInterrupt = igraph_set_interruption_handler(&TIgraphSession::Interrupt);
}

TIgraphSession::~TIgraphSession()
{
    // The handlers go back before FLock, destroyed after this body, lets another session in.
    igraph_set_error_handler(FOldError);
    igraph_set_warning_handler(FOldWarning);
    igraph_set_progress_handler(FOldProgress);
    igraph_set_interruption_handler(FOldInterrupt);
    gSession = nullptr;
}

void TIgraphSession::Begin(TProgressSpan span)
{
    if (Cancelled())
        throw EAnalysisCancelled();
    FSpan = span;
    PartDone(0);
}

void TIgraphSession::PartDone(double fraction)
{
    // Span {0.5, 1} at fraction 0.5 reports 75. Only higher percentages are reported; FReported
    // starts at -1, so the first 0 is reported. Begin keeps FReported, so a part that starts below
    // it stays silent until it passes it.
    const int percent = int(std::floor(100 * FSpan.At(std::clamp(fraction, 0.0, 1.0))));
    if (percent <= FReported)
        return;
    FReported = percent;
    if (FProgress && FProgress->OnProgress)
        FProgress->OnProgress(percent);
}

void TIgraphSession::Finish()
{
    // An empty span at the end reports 100, and still raises on a cancel.
    Begin({1, 1});
}

void TIgraphSession::Check(igraph_error_t result) const
{
    if (result == IGRAPH_SUCCESS)
        return;
    // A cancel wins over whatever error igraph gave for it.
    if (result == IGRAPH_INTERRUPTED || Cancelled())
        throw EAnalysisCancelled();
    // The reason the error handler recorded comes first, igraph's text for the code otherwise.
    throw EAnalysisError(QStringLiteral("The network could not be analysed: %1")
                             .arg(FError.isEmpty() ? QString::fromUtf8(igraph_strerror(result)) : FError));
}

void TIgraphSession::SilenceInChild()
{
    igraph_set_error_handler(igraph_error_handler_ignore);
    igraph_set_warning_handler(igraph_warning_handler_ignore);
    igraph_set_progress_handler(nullptr);
    igraph_set_interruption_handler(nullptr);
}

igraph_error_t TIgraphSession::Interrupt(void*)
{
    // gSession is set whenever these handlers are installed.
    if (!gSession->Cancelled())
        return IGRAPH_SUCCESS;
    // The function that asked returns at once without cleaning up after itself.
    IGRAPH_FINALLY_FREE();
    return IGRAPH_INTERRUPTED;
}

igraph_error_t TIgraphSession::Progress(const char*, igraph_real_t percent, void*)
{
    gSession->PartDone(percent / 100);
    // Returning IGRAPH_INTERRUPTED stops the computation, which Check then turns into a cancel.
    return gSession->Cancelled() ? IGRAPH_INTERRUPTED : IGRAPH_SUCCESS;
}

void TIgraphSession::Error(const char* reason, const char*, int, igraph_error_t)
{
    // The innermost failure says most; the callers that pass it on add empty reasons.
    if (gSession->FError.isEmpty() && reason && *reason)
        gSession->FError = QString::fromUtf8(reason);
    // The cleanups of the failing call are freed here; it then returns its error code to Check.
    IGRAPH_FINALLY_FREE();
}

void TIgraphSession::Warning(const char*, const char*, int)
{
    // igraph warns of what the measures define on purpose (the centrality of a person without
    // ties, a network in pieces); the report says what matters in words.
}

TIgVector::TIgVector(igraph_integer_t size)
{
    if (igraph_vector_init(&V, size) != IGRAPH_SUCCESS)
        throw std::bad_alloc();
}

TIgMatrix::TIgMatrix()
{
    if (igraph_matrix_init(&M, 0, 0) != IGRAPH_SUCCESS)
        throw std::bad_alloc();
}

TIgIntVector::TIgIntVector(igraph_integer_t size)
{
    if (igraph_vector_int_init(&V, size) != IGRAPH_SUCCESS)
        throw std::bad_alloc();
}

TIgIntVector::TIgIntVector(const std::vector<int>& values) : TIgIntVector(igraph_integer_t(values.size()))
{
    std::copy(values.cbegin(), values.cend(), VECTOR(V));
}

TIgraph::TIgraph(const TIgraphSession& session, const TAnalysisGraph& graph, bool directedBothWays)
{
    const size_t ties = graph.Ties.size();
    // Two entries per tie; directed both ways, the reverse edges follow all the forward ones, so
    // edge ties + i is tie i reversed.
    TIgIntVector ends(igraph_integer_t((directedBothWays ? 4 : 2) * ties));
    for (size_t i = 0; i < ties; ++i) {
        VECTOR(ends.V)[2 * i] = graph.Ties[i].A;
        VECTOR(ends.V)[2 * i + 1] = graph.Ties[i].B;
        if (directedBothWays) {
            VECTOR(ends.V)[2 * (ties + i)] = graph.Ties[i].B;
            VECTOR(ends.V)[2 * (ties + i) + 1] = graph.Ties[i].A;
        }
    }
    session.Check(
        igraph_create(&G, &ends.V, graph.PersonCount(), directedBothWays ? IGRAPH_DIRECTED : IGRAPH_UNDIRECTED));
}

TIgraph::TIgraph(const TIgraphSession& session, const TIgraph& whole, const std::vector<int>& vertices)
{
    std::vector<int> sorted = vertices;
    // The part's vertices follow the ascending indexes, so members given in ascending order map
    // back by position.
    std::sort(sorted.begin(), sorted.end());
    const TIgIntVector selected(sorted);
    session.Check(igraph_induced_subgraph(&whole.G, &G, igraph_vss_vector(&selected.V), IGRAPH_SUBGRAPH_AUTO));
}

TIgStrengths::TIgStrengths(const TAnalysisGraph& graph)
    : FValues(igraph_integer_t(graph.Ties.size())), FWeighted(graph.HasStrengths())
{
    // In the order of Ties, which is the edge order of a TIgraph built from the same snapshot
    // without reverse edges.
    for (size_t i = 0; i < graph.Ties.size(); ++i)
        VECTOR(FValues.V)[i] = graph.Ties[i].Strength;
}
