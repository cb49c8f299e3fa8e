#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "tap_run.h"

// How wide and how long the search may go.
struct SearchLimits {
    // Routes kept after each step, the best of each bucket.
    int beamWidth = 16;
    // A route's next tap is tried every this many frames (drawn between the two) after its last.
    int fewestFramesApart = 3;
    int mostFramesApart = 7;
    // How far after the last tap the next one is tried.
    double lookAheadSeconds = 5.0;
    // A route with a new tap is kept only if the character lives this long after it untouched.
    double surviveSeconds = 1.5;
    // Routes are ranked by height less this many units per second of round time, so that a
    // quick climb beats a slow one to the same height.
    float pace = 1.0f;
    // Game time from launch that no route may pass.
    double mostRoundSeconds = 150.0;
    // Wall-clock time the search may take; 0 for no limit.
    double mostSearchSeconds = 0.0;
    // Dead ends the search may back out of. Each one in a row sends it a step further back. After
    // a dead end, and after a few steps without climbing higher, the search tries harder: more
    // routes, taps closer together and a shorter wait to survive, until it climbs higher than ever.
    int mostRetries = 40;
    int threads = 1;
    // Seed of the draws of the frames apart; the same seed finds the same route.
    uint32_t searchSeed = 1;
    // The buckets: routes within one are alike, and only the best goes on.
    float bucketWidth = 0.5f;
    float bucketHeight = 2.0f;
};

// A list of tap frames and how its last run went.
struct Route {
    std::vector<int> taps;
    RunReport report;
};

// What one step did, for the progress line.
struct StepSummary {
    int step = 0;
    std::size_t routes = 0;  // kept for the next step
    std::size_t runs = 0;    // played in this step
    int deadEnds = 0;        // met so far
    int effort = 0;          // dead ends and stalls since the search last climbed higher
    const Route* highest = nullptr;
    double seconds = 0.0;    // wall clock since the search began
};

// A beam search over tap timings that plays the real game for every candidate. Each step extends
// every kept route by one tap at each of its candidate frames, plays each from launch, and keeps
// those that live on, ranked by height for the time taken; bucketing by position keeps routes
// that cross sideways beside the best.
class RouteSearch {
public:
    using Progress = std::function<void(const StepSummary&)>;

    RouteSearch(RoundSetup setup, SearchLimits limits);

    // The fastest winning route of the first step that finds one; nullopt when every route has
    // died out or a limit was reached.
    std::optional<Route> Run(const Progress& progress);

    // The highest route seen: how far a failed search got.
    const std::optional<Route>& Highest() const { return highest; }

private:
    struct Candidate {
        std::size_t route;
        int frame;
    };
    // What a step made of the beam: the fastest win among its routes, or the routes that live on.
    struct StepResult {
        std::optional<Route> winner;
        std::vector<Route> survivors;

        void Add(Route route);
    };

    int Frames(double seconds) const;
    float Score(const Route& route) const;
    bool Ahead(const Route& a, const Route& b) const;
    std::vector<RunReport> PlayAll(const std::vector<std::vector<int>>& tapLists, const std::vector<int>& frameLimits);
    int FirstTapFrame(const Route& route) const;
    std::vector<RunReport> Probes(const std::vector<Route>& beam);
    std::vector<Candidate> Candidates(const std::vector<Route>& beam, const std::vector<RunReport>& probes);
    std::vector<int> TapFrames(int from, int to);
    StepResult Step(const std::vector<Route>& beam);
    std::vector<Route> Keep(std::vector<Route> survivors) const;
    void BackOut();
    void NoteProgress(const Route& best);

    RoundSetup setup;
    SearchLimits limits;
    std::mt19937 draws;
    int firstTapFrame = 0;
    std::size_t runsThisStep = 0;
    // Every kept beam, the latest last, so that a dead end can go back to an earlier one.
    std::vector<std::vector<Route>> beams;
    int deadEnds = 0;
    int effort = 0;
    int deadEndsInARow = 0;
    int stalledSteps = 0;
    std::optional<Route> highest;
};
