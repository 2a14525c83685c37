#pragma once
// A headless engine with one empty active scene, on the virtual clock (1/60 s frames).
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<mew::Engine>(std::make_unique<mew::HeadlessBackend>());
        engine->scenes().RegisterScene(0, "Test", [](mew::SceneLoad&) {});
        engine->scenes().LoadScene(0);
    }
    void TearDown() override { engine.reset(); }
    mew::Scene& scene() { return *engine->scenes().activeScene(); }
    mew::SceneObject* Make(const std::string& name, mew::SceneObject* parent = nullptr) {
        return scene().CreateObject(name, parent);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->RunFrame();
    }
    std::vector<std::string> events; // outlives the engine, so teardown hooks may still write to it
    std::unique_ptr<mew::Engine> engine;
};

// Writes every hook it receives into a shared log, prefixed with its name.
class Recorder : public mew::Component {
public:
    Recorder(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const std::string& what) { m_log->push_back(m_name + "." + what); }

private:
    std::string m_name;
    std::vector<std::string>* m_log;
};
