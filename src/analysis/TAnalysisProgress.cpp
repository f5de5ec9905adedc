/*
 * Gives the cancellation exception its fixed message.
 */
#include "analysis/TAnalysisProgress.h"

EAnalysisCancelled::EAnalysisCancelled() : std::runtime_error("The computation was cancelled.") {}
