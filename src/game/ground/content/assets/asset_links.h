#pragma once

#include "game/ground/content/assets/engine_object_link.h"

// The names by which records say what kind of asset a field points to. The targets need only be declared.

namespace corvane {

using AIBaseLink = EngineObjectLink<class AIBase>;
using AnimationClipLink = EngineObjectLink<class AnimationClip>;
using AudioMixerGroupLink = EngineObjectLink<class AudioMixerGroup>;
using AudioMixerLink = EngineObjectLink<class AudioMixer>;
using AudioMixerSnapshotLink = EngineObjectLink<class AudioMixerSnapshot>;
using BulletLink = EngineObjectLink<class Bullet>;
using CollectableLink = EngineObjectLink<class Collectable>;
using DataAssetLink = EngineObjectLink<class Asset>;
using HitLink = EngineObjectLink<class HitBase>;
using MaterialLink = EngineObjectLink<class Material>;
using MessageBubbleControllerLink = EngineObjectLink<class MessageBubbleController>;
using ModeSelectItemLink = EngineObjectLink<class ModeSelectItem>;
using ObjectLink = EngineObjectLink<class Object>;
using PathConfigLink = EngineObjectLink<class PathConfig>;
using PilotAILink = EngineObjectLink<class PilotAI>;
using SceneObjectLink = EngineObjectLink<class SceneObject>;
using ScreenBehaviourLink = EngineObjectLink<class ScreenBehaviour>;
using ScriptableLink = EngineObjectLink<class Asset>;
using ShipLink = EngineObjectLink<class Ship>;
using SoundContainerLink = EngineObjectLink<class SoundContainer>;
using SoundEventsChainLink = EngineObjectLink<class SoundEventsChain>;
using SoundManagerMixerConfigsLink = EngineObjectLink<class SoundManagerMixerConfigs>;
using SplineDataLink = EngineObjectLink<class SplineData>;
using SpriteLink = EngineObjectLink<class Sprite>;
using TextAssetLink = EngineObjectLink<class TextAsset>;
using Texture2DLink = EngineObjectLink<class Texture>;
using WeaponBaseLink = EngineObjectLink<class WeaponBase>;
using WindowBaseLink = EngineObjectLink<class WindowBase>;

// These fail where the asset is missing.
using AnimationClipLinkSafe = EngineObjectLinkSafe<class AnimationClip>;
using AudioClipLinkSafe = EngineObjectLinkSafe<class AudioClip>;
using BulletLinkSafe = EngineObjectLinkSafe<class Bullet>;
using MaterialLinkSafe = EngineObjectLinkSafe<class Material>;
using ObjectLinkSafe = EngineObjectLinkSafe<class Object>;
using SceneObjectLinkSafe = EngineObjectLinkSafe<class SceneObject>;
using ShipLinkSafe = EngineObjectLinkSafe<class Ship>;
using SoundManagerMixerConfigsLinkSafe = EngineObjectLinkSafe<class SoundManagerMixerConfigs>;
using TmpFontAssetLinkSafe = EngineObjectLinkSafe<class Font>;

} // namespace corvane
