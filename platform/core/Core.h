#pragma once
// platform/core — scene objects, components, scenes and the frame loop.
//
//   Object, Ref<T>          identity and weak handles that read empty after destruction
//   GameObject, Transform   hierarchy, activity, transforms, components, Instantiate
//   Component               lifecycle hooks, routines and delayed calls of one object
//   Scene, SceneManager     scenes built by registered builders; deferred loads
//   FindObjectOfType        search by type across the loaded scenes
//   Engine, FramePhase      the frame loop and its plug-in phases; owns every module's state
//   EngineState<T>          a module's state in the running engine
//   ApiCheck                programming errors at API edges: assert in debug, log in release
//   Time                    game clock with time scale and a 0.02 s fixed step
//   Routine, NextFrame, EndOfFrame, Seconds, SecondsRealtime, WaitUntil
//   DelayedCalls            calls after a delay, once or repeating
//   Event<Args...>          multicast events with subscription tokens
//   MainThread              work posted from other threads, run at frame start
//   BackgroundWork          off-thread jobs not yet taken back, which a script can wait for
//   ParallelFor, WorkersFor  independent items spread over worker threads
//   Templates               object trees registered under resource paths, copied on use
//   ColorTarget, AlphaTarget  properties animations drive on graphics and widgets
//   Random                  the seeded source of every random choice
//   Log, LogCapture         plain diagnostic lines
//   ReferenceScreen         the 1080 x 1920 layout of screen canvases
//   Color, Color32, Math    colours, glm vectors and matrices, Rect
#include "platform/core/AnimTargets.h"
#include "platform/core/ApiCheck.h"
#include "platform/core/BackgroundWork.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Find.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/ParallelFor.h"
#include "platform/core/Random.h"
#include "platform/core/ReferenceScreen.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
