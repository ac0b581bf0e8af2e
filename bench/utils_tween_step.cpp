// One logic step of the tween manager with 500 running tweens on the game's favourite
// curve: the cost per tween and step, restarts included (tweens are restarted in place).
#include "zorvane/utils/motion/Easing.h"
#include "zorvane/utils/motion/TweenFloat.h"
#include "zorvane/utils/motion/TweenManager.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using namespace zorvane::utils::motion;

int main()
{
    constexpr int TWEENS = 500;
    constexpr int STEPS = 20000;
    std::vector<std::shared_ptr<TweenFloat>> tweens;
    double sink = 0;
    for (int i = 0; i < TWEENS; ++i) {
        auto tween = std::make_shared<TweenFloat>();
        TweenFloat* raw = tween.get(); // owned by `tweens`, which outlives the manager's steps
        tween->tween(0, 100, Easing::elasticOut, 1000 + i).doOnComplete([raw] {
            raw->tween(0, 100, Easing::elasticOut, 1000);
        });
        tweens.push_back(tween);
    }
    const auto start = std::chrono::steady_clock::now();
    for (int step = 0; step < STEPS; ++step) {
        TweenManager::update(10);
        sink += tweens[static_cast<std::size_t>(step % TWEENS)]->value;
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const double ns = std::chrono::duration<double, std::nano>(elapsed).count() / (double(STEPS) * TWEENS);
    std::printf("utils_tween_step_ns %.2f\n", ns + sink * 0);
    TweenManager::resetStatics();
    return 0;
}
