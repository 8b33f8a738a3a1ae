#pragma once
// platform/anim — animation state machines, clip players, tweens and delayed calls.
//
//   Ease, Evaluate            easing curves (linear, quad, cubic, sine, back, elastic, step)
//   Keyframe, AnimationCurve  keyed values over time, eased per segment
//   AnimatedProperty          what animations and tweens drive; ReadProperty, WriteProperty
//   AnimationTrack            one property (position, scale, rotation z, active, colour,
//                             alpha) of an object addressed by its path under the root
//   AnimationClip             tracks, a length, looping and timed events
//   AnimatorController        layers of named states with trigger and exit-time transitions
//   Animator                  the state machine component: Play, SetTrigger, CurrentStateName
//   ClipPlayer                the clip player component: named clips, Play, IsPlaying
//   Tweener, TweenHandle      eased tweens of scale, position, rotation, alpha and colour of
//                             an object, value tweens and delayed calls, with completion calls
//   TrackBindings             lookup of track targets under an animated root
#include "platform/anim/AnimatedProperty.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/AnimationTrack.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/Easing.h"
#include "platform/anim/TrackBindings.h"
#include "platform/anim/Tween.h"
#include "platform/anim/Tweener.h"
