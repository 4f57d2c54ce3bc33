#pragma once
// What the program knows, apart from any window that shows it: the simulation values, the
// scene's picture, the runs and the recording of every jump. It is made before the window
// and outlives every widget that shows it, so a widget may hold on to any part of it.

#include "CurrentSettings.h"
#include "JumpRecorder.h"
#include "Runs.h"
#include "physics/Simulation.h"
#include "scene/Scene.h"

namespace velquor::run {

struct Model {
    // The scene is drawn at the screen's pixel ratio.
    explicit Model(qreal devicePixelRatio)
        : scene(devicePixelRatio), runs(simulation, scene, settings) {
        runs.SetRecorder(&recorder);
    }
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    physics::Simulation simulation;
    scene::Scene scene;
    CurrentSettings settings;
    JumpRecorder recorder;
    Runs runs;
};

} // namespace velquor::run
