// The app's own services carried beside the platform's.
#include <gtest/gtest.h>

#include "platform/Services.hpp"

namespace grove {
namespace {

struct Ads {
    virtual ~Ads() = default;
};
struct HouseAds : Ads {};
struct Tracker {};

TEST(ServiceExtensions, EachTypeFindsItsOwnObjectAndNothingElse) {
    Services services;
    EXPECT_EQ(services.extensions.get<Ads>(), nullptr) << "none set";

    HouseAds house;
    Ads plain;
    Tracker tracker;
    services.extensions.set<Ads>(&house);
    services.extensions.set<Tracker>(&tracker);
    EXPECT_EQ(services.extensions.get<Ads>(), &house);
    EXPECT_EQ(services.extensions.get<Tracker>(), &tracker);
    EXPECT_EQ(services.extensions.get<HouseAds>(), nullptr) << "found by the type it was set as, exactly";

    services.extensions.set<Ads>(&plain);  // replaces, does not add a second
    EXPECT_EQ(services.extensions.get<Ads>(), &plain);
    services.extensions.set<Ads>(nullptr);
    EXPECT_EQ(services.extensions.get<Ads>(), nullptr);
    EXPECT_EQ(services.extensions.get<Tracker>(), &tracker);

    const Services copy = services;  // the services are passed around by value at start-up
    EXPECT_EQ(copy.extensions.get<Tracker>(), &tracker);
}

}  // namespace
}  // namespace grove
