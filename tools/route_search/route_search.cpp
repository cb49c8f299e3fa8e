#include "route_search.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

#include "parallel_jobs.h"

namespace {

// Long enough for the cover to open and the character to grow in.
constexpr double kLaunchSeconds = 8.0;
// Taps one frame apart would press Space while it is still down from the last.
constexpr int kFewestFramesApartEver = 2;
// Each dead end in a row shortens the wait to survive by this factor, down to the shortest.
constexpr double kSurviveShrink = 0.6;
constexpr double kShortestSurvive = 0.3;
// Each doubles the beam, up to this many doublings.
constexpr int kMostBeamDoublings = 3;
// Steps without climbing higher than ever before the search tries harder, as after a dead end.
constexpr int kStepsToStall = 4;

bool Faster(const Route& a, const Route& b) {
    if (a.report.time != b.report.time) return a.report.time < b.report.time;
    return a.report.frames < b.report.frames;
}

}  // namespace

RouteSearch::RouteSearch(RoundSetup setup, SearchLimits limits)
    : setup(setup), limits(limits), draws(limits.searchSeed) {
    if (limits.beamWidth < 1 || limits.fewestFramesApart < kFewestFramesApartEver ||
        limits.mostFramesApart < limits.fewestFramesApart) {
        throw std::invalid_argument("search limits out of range");
    }
}

int RouteSearch::Frames(double seconds) const { return static_cast<int>(std::lround(seconds / setup.frameTime)); }

float RouteSearch::Score(const Route& route) const {
    return route.report.position.y - limits.pace * route.report.time;
}

bool RouteSearch::Ahead(const Route& a, const Route& b) const {
    if (Score(a) != Score(b)) return Score(a) > Score(b);
    return a.report.frames < b.report.frames;
}

std::vector<RunReport> RouteSearch::PlayAll(const std::vector<std::vector<int>>& tapLists,
                                            const std::vector<int>& frameLimits) {
    std::vector<RunReport> reports(tapLists.size());
    RunInParallel(tapLists.size(), limits.threads,
                  [&](std::size_t i) { reports[i] = PlayTaps(setup, tapLists[i], frameLimits[i]); });
    runsThisStep += tapLists.size();
    return reports;
}

// Frames from `from` to `to`, a few frames apart, closer together the harder the search tries.
std::vector<int> RouteSearch::TapFrames(int from, int to) {
    const int fewest = std::max(kFewestFramesApartEver, limits.fewestFramesApart - effort);
    const int most = std::max(fewest, limits.mostFramesApart - 2 * effort);
    std::uniform_int_distribution<int> apart(fewest, most);
    std::vector<int> frames;
    for (int frame = from + apart(draws) - fewest; frame <= to; frame += apart(draws)) frames.push_back(frame);
    return frames;
}

int RouteSearch::FirstTapFrame(const Route& route) const {
    return route.taps.empty() ? firstTapFrame : route.taps.back() + kFewestFramesApartEver;
}

// Each route played on without a new tap, to see where its next tap may go.
std::vector<RunReport> RouteSearch::Probes(const std::vector<Route>& beam) {
    std::vector<std::vector<int>> tapLists;
    std::vector<int> probeLimits;
    for (const Route& route : beam) {
        tapLists.push_back(route.taps);
        probeLimits.push_back(FirstTapFrame(route) + Frames(limits.lookAheadSeconds) + 1);
    }
    return PlayAll(tapLists, probeLimits);
}

// A route's next tap goes within the look-ahead, and not once the character is lost anyway.
std::vector<RouteSearch::Candidate> RouteSearch::Candidates(const std::vector<Route>& beam,
                                                            const std::vector<RunReport>& probes) {
    const int lastAllowed = Frames(limits.mostRoundSeconds - limits.surviveSeconds);
    std::vector<Candidate> candidates;
    for (std::size_t r = 0; r < beam.size(); ++r) {
        const int from = FirstTapFrame(beam[r]);
        int to = std::min(from + Frames(limits.lookAheadSeconds), lastAllowed);
        // A tap in the frame of the death comes too late: contacts come before the taps.
        if (probes[r].end == RunEnd::Dead) to = std::min(to, probes[r].frames - 2);
        for (const int frame : TapFrames(from, to)) candidates.push_back({r, frame});
    }
    return candidates;
}

void RouteSearch::StepResult::Add(Route route) {
    if (route.report.end == RunEnd::Won && (!winner || Faster(route, *winner))) winner = route;
    if (route.report.end == RunEnd::Playing) survivors.push_back(std::move(route));
}

RouteSearch::StepResult RouteSearch::Step(const std::vector<Route>& beam) {
    StepResult result;
    const std::vector<RunReport> probes = Probes(beam);
    // A route may reach the finish without another tap.
    for (std::size_t r = 0; r < beam.size(); ++r) {
        if (probes[r].end == RunEnd::Won) result.Add({beam[r].taps, probes[r]});
    }
    if (result.winner) return result;

    const double survive = std::max(kShortestSurvive, limits.surviveSeconds * std::pow(kSurviveShrink, effort));
    const int surviveFrames = Frames(std::min(survive, limits.surviveSeconds));
    std::vector<std::vector<int>> tapLists;
    std::vector<int> runLimits;
    for (const Candidate& candidate : Candidates(beam, probes)) {
        tapLists.push_back(beam[candidate.route].taps);
        tapLists.back().push_back(candidate.frame);
        runLimits.push_back(candidate.frame + surviveFrames + 1);
    }
    const std::vector<RunReport> reports = PlayAll(tapLists, runLimits);
    for (std::size_t i = 0; i < reports.size(); ++i) result.Add({std::move(tapLists[i]), reports[i]});
    return result;
}

// The best route of each bucket. Half the beam goes to the best bucket of each column across
// the corridor, so that a route working its way sideways to an opening is not crowded out by
// those waiting higher up beside a wall; the best of the rest fill the other half.
std::vector<Route> RouteSearch::Keep(std::vector<Route> survivors) const {
    const auto column = [this](const Route& route) { return std::lround(route.report.position.x / limits.bucketWidth); };
    std::map<std::pair<long, long>, Route> buckets;
    for (Route& route : survivors) {
        const std::pair<long, long> key{column(route), std::lround(route.report.position.y / limits.bucketHeight)};
        auto [place, added] = buckets.try_emplace(key, route);
        if (!added && Ahead(route, place->second)) place->second = std::move(route);
    }
    std::vector<Route> ranked;
    for (auto& [key, route] : buckets) ranked.push_back(std::move(route));
    std::ranges::sort(ranked, [this](const Route& a, const Route& b) { return Ahead(a, b); });

    const std::size_t width = static_cast<std::size_t>(limits.beamWidth) << std::min(effort, kMostBeamDoublings);
    std::vector<Route> kept;
    std::vector<bool> taken(ranked.size(), false);
    std::set<long> columns;
    for (std::size_t i = 0; i < ranked.size() && kept.size() < (width + 1) / 2; ++i) {
        if (!columns.insert(column(ranked[i])).second) continue;
        kept.push_back(ranked[i]);
        taken[i] = true;
    }
    for (std::size_t i = 0; i < ranked.size() && kept.size() < width; ++i) {
        if (!taken[i]) kept.push_back(ranked[i]);
    }
    std::ranges::sort(kept, [this](const Route& a, const Route& b) { return Ahead(a, b); });
    return kept;
}

// The first dead end tries the same beam again, harder; each further one in a row goes a step
// further back.
void RouteSearch::BackOut() {
    ++deadEnds;
    ++effort;
    stalledSteps = 0;
    const std::size_t back = std::min(static_cast<std::size_t>(deadEndsInARow++), beams.size() - 1);
    beams.resize(beams.size() - back);
}

// Climbing higher than ever lets the search ease off again; a stall makes it try harder.
void RouteSearch::NoteProgress(const Route& best) {
    if (!highest || best.report.position.y > highest->report.position.y) {
        highest = best;
        effort = 0;
        stalledSteps = 0;
    } else if (++stalledSteps >= kStepsToStall) {
        ++effort;
        stalledSteps = 0;
    }
}

std::optional<Route> RouteSearch::Run(const Progress& progress) {
    const auto began = std::chrono::steady_clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(); };
    const RunReport launch = PlayTaps(setup, {}, Frames(kLaunchSeconds));
    if (launch.firstTapFrame < 0) throw std::runtime_error("the character never grew in, so no tap would count");
    firstTapFrame = launch.firstTapFrame;
    beams = {{Route{{}, launch}}};
    for (int step = 1;; ++step) {
        runsThisStep = 0;
        StepResult result = Step(beams.back());
        if (result.winner) return result.winner;
        const bool deadEnd = result.survivors.empty();
        if (deadEnd) {
            if (deadEnds >= limits.mostRetries) return std::nullopt;
            BackOut();
        } else {
            deadEndsInARow = 0;
            beams.push_back(Keep(std::move(result.survivors)));
            NoteProgress(beams.back().front());
        }
        const Route* best = deadEnd ? nullptr : &beams.back().front();
        progress({step, beams.back().size(), runsThisStep, deadEnds, effort, best, elapsed()});
        if (limits.mostSearchSeconds > 0 && elapsed() > limits.mostSearchSeconds) return std::nullopt;
    }
}
