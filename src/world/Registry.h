#pragma once

// The process-wide slots through which the objects of the current game reach each other.
// Every object here except currentWorld belongs to the current World: its construction fills
// the slots and its destruction deletes their objects and empties them. Game fills and
// replaces currentWorld.

class World;
class OrbitCamera;
class ShaderProgram;
class Earth;
class TrunkField;
class Player;
class AnimatedTrunk;
class Model;
class AnimationClip;
class Animator;

inline World* currentWorld = nullptr;

inline OrbitCamera* camera = nullptr;
inline ShaderProgram* outlineShader = nullptr;
inline ShaderProgram* normalShader = nullptr;
inline ShaderProgram* animationShader = nullptr;
inline Earth* earth = nullptr;
inline Model* earthModel = nullptr;
inline TrunkField* trunkField = nullptr;
inline Model* trunkModel = nullptr;
inline Player* player = nullptr;
inline Model* playerModel = nullptr;
inline AnimatedTrunk* animatedTrunk = nullptr;
inline Model* animatedTrunkModel = nullptr;
inline AnimationClip* animatedTrunkClip = nullptr;
inline Animator* animatedTrunkAnimator = nullptr;
