#pragma once

// The engine as the game sees it. Every game header includes this one, and it is precompiled.

#include "engine/Engine.h"
#include "engine/base/Callback.h"
#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/base/RunLocal.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/Particles.h"
#include "engine/render/Screen.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "engine/scene/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

namespace Tarvend {
using namespace engine;
}

namespace KDAnalysisSDK {
using namespace engine;
}
