#pragma once

#include <set>
#include <string>
#include <vector>

// Every object name alive in the current GL context, each as its kind and number ("texture 12"),
// of every kind the GL names: textures, buffers, vertex arrays, framebuffers, renderbuffers,
// programs, shaders, queries, samplers and transform feedbacks. A name counts once the GL made an
// object of it (glIs* says so), and until the object is gone; a shader or program that is only
// flagged for deletion is still alive. What a piece of code leaves behind is what is alive after
// it and was not before, whatever objects it holds and however it keeps them.
std::set<std::string> liveGlNames();

// The names of after that are not in before, in order.
std::vector<std::string> namesAdded(const std::set<std::string>& before, const std::set<std::string>& after);
