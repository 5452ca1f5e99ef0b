// The portable maths: each function wired to the right implementation (a swapped or broken
// renaming shows as values far off), within one unit in the last place of the C library's
// result over the ranges the scenes and the generators use and beyond, including large
// arguments that need the long argument reduction, and exact where IEEE arithmetic leaves no
// choice.
#include "core/portable_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// Distance in representable doubles between two finite values of the same sign.
int64_t ulpDistance(double a, double b)
{
    int64_t ia, ib;
    std::memcpy(&ia, &a, sizeof a);
    std::memcpy(&ib, &b, sizeof b);
    return ia > ib ? ia - ib : ib - ia;
}

// Distance in representable floats between two finite values of the same sign.
int32_t ulpDistance(float a, float b)
{
    int32_t ia, ib;
    std::memcpy(&ia, &a, sizeof a);
    std::memcpy(&ib, &b, sizeof b);
    return ia > ib ? ia - ib : ib - ia;
}

// One function swept from from to to, in even steps, or in even ratios when from is positive.
template <typename Real> struct Sweep {
    const char* name;
    Real (*portableFn)(Real);
    Real (*systemFn)(Real);
    Real from, to;
};

// Fails at the first argument of each sweep where the two disagree by more than maxUlps (or in
// sign, away from the underflow).
template <typename Real, size_t COUNT> void expectWithinUlps(const Sweep<Real> (&sweeps)[COUNT], int maxUlps)
{
    constexpr int STEPS = 20011;
    const Real tiny = std::numeric_limits<Real>::min() * Real(1e8);
    for (const Sweep<Real>& f : sweeps) {
        const bool geometric = f.from > 0;
        for (int i = 0; i <= STEPS; ++i) {
            const Real t = static_cast<Real>(i) / STEPS;
            const Real x = geometric ? f.from * std::pow(f.to / f.from, t) : f.from + (f.to - f.from) * t;
            const Real ours = f.portableFn(x);
            const Real theirs = f.systemFn(x);
            if ((std::signbit(ours) != std::signbit(theirs) && std::fabs(theirs) > tiny) ||
                ulpDistance(std::fabs(ours), std::fabs(theirs)) > maxUlps) {
                ADD_FAILURE() << f.name << "(" << x << "): " << ours << " against " << theirs;
                break;
            }
        }
    }
}

TEST(PortableMath, AgreesWithTheCLibraryWithinOneUlp)
{
    const Sweep<double> functions[] = {
        {"sin", portable::sin, [](double x) -> double { return std::sin(x); }, -60.0, 60.0},
        {"cos", portable::cos, [](double x) -> double { return std::cos(x); }, -60.0, 60.0},
        {"tan", portable::tan, [](double x) -> double { return std::tan(x); }, -3.0, 3.0},
        {"acos", portable::acos, [](double x) -> double { return std::acos(x); }, -1.0, 1.0},
        {"pow(x, 2.7)", [](double x) -> double { return portable::pow(x, 2.7); },
         [](double x) -> double { return std::pow(x, 2.7); }, 1.0e-3, 1.0e3},
        {"atan2(y, 1.7)", [](double x) -> double { return portable::atan2(x, 1.7); },
         [](double x) -> double { return std::atan2(x, 1.7); }, -50.0, 50.0},
        {"atan2(y, -0.3)", [](double x) -> double { return portable::atan2(x, -0.3); },
         [](double x) -> double { return std::atan2(x, -0.3); }, -50.0, 50.0},
        // Arguments where the reduction by pi/2 needs the long, many-word method.
        {"sin of large", portable::sin, [](double x) -> double { return std::sin(x); }, 1.0e6, 1.0e22},
        {"cos of large", portable::cos, [](double x) -> double { return std::cos(x); }, 1.0e6, 1.0e22},
    };
    expectWithinUlps(functions, 1);
}

// musl's single-precision functions are not all rounded correctly (log10f is off by two ulps
// here and there), the C library's are.
TEST(PortableMath, SinglePrecisionAgreesWithTheCLibraryWithinTwoUlps)
{
    const Sweep<float> functions[] = {
        {"sinf", portable::sinf, [](float x) -> float { return std::sin(x); }, -60.0f, 60.0f},
        {"cosf", portable::cosf, [](float x) -> float { return std::cos(x); }, -60.0f, 60.0f},
        {"acosf", portable::acosf, [](float x) -> float { return std::acos(x); }, -1.0f, 1.0f},
        {"atan2f(y, -0.6)", [](float x) -> float { return portable::atan2f(x, -0.6f); },
         [](float x) -> float { return std::atan2(x, -0.6f); }, -50.0f, 50.0f},
        {"expf", portable::expf, [](float x) -> float { return std::exp(x); }, -80.0f, 80.0f},
        {"exp2f", portable::exp2f, [](float x) -> float { return std::exp2(x); }, -120.0f, 120.0f},
        {"powf(x, 1.7)", [](float x) -> float { return portable::powf(x, 1.7f); },
         [](float x) -> float { return std::pow(x, 1.7f); }, 0.0f, 1000.0f},
        {"log10f", portable::log10f, [](float x) -> float { return std::log10(x); }, 1.0e-3f, 1.0e6f},
        {"hypotf(x, 3)", [](float x) -> float { return portable::hypotf(x, 3.0f); },
         [](float x) -> float { return std::hypot(x, 3.0f); }, -1.0e4f, 1.0e4f},
    };
    expectWithinUlps(functions, 2);
}

TEST(PortableMath, ExactCases)
{
    const double pi = 3.141592653589793;  // the double nearest to pi
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double got;
        double expected;
    };
    const Case cases[] = {
        {"sin(0)", portable::sin(0.0), 0.0},
        {"cos(0)", portable::cos(0.0), 1.0},
        {"tan(0)", portable::tan(0.0), 0.0},
        {"acos(1)", portable::acos(1.0), 0.0},
        {"acos(-1)", portable::acos(-1.0), pi},
        {"atan2(0, -1)", portable::atan2(0.0, -1.0), pi},
        {"atan2(-0, -1)", portable::atan2(-0.0, -1.0), -pi},
        {"atan2(1, 0)", portable::atan2(1.0, 0.0), pi / 2},
        {"atan2(-1, 0)", portable::atan2(-1.0, 0.0), -pi / 2},
        {"atan2(1, inf)", portable::atan2(1.0, inf), 0.0},
        {"sin(1e-300)", portable::sin(1e-300), 1e-300},  // tiny: sin x = x
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
    EXPECT_TRUE(std::signbit(portable::sin(-0.0))) << "sin(-0) keeps the sign";
    EXPECT_TRUE(std::isnan(portable::sin(inf)));
    EXPECT_TRUE(std::isnan(portable::cos(std::nan(""))));
    EXPECT_TRUE(std::isnan(portable::acos(1.5)));
}

}  // namespace
