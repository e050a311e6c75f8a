/*
 * Keeps a process-wide pointer to the one live Application, set by its constructor and cleared by
 * its destructor.
 */
#include "engine/Application.h"

#include <cassert>

namespace eng {

namespace {
Application* gInstance = nullptr;
} // namespace

Application::Application() {
    assert(!gInstance && "only one Application may exist at a time");
    gInstance = this;
}

Application::~Application() {
    gInstance = nullptr;
}

Application* Application::getInstance() {
    return gInstance;
}

} // namespace eng
