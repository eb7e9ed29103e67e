/*
 * Button handlers that keep no state: each fetches its address from StoreLinks and passes it to
 * StoreLinks::Open with a short label naming the kind of link.
 */
#include "game/frontend/moreapp.h"

#include "engine/core/reflection.h"
#include "game/frontend/store_links.h"

namespace bb {

void moreapp::Rate() { StoreLinks::Open(StoreLinks::Get().RateLink(), "rate"); }
void moreapp::More() { StoreLinks::Open(StoreLinks::Get().MoreGamesLink(), "more-games"); }
void moreapp::Feedback() { StoreLinks::Open(StoreLinks::Get().FeedbackLink(), "feedback"); }

BB_REGISTER_TYPES {
  TypeRegistry::Component<moreapp>("moreapp")
      .Method("Rate", &moreapp::Rate)
      .Method("More", &moreapp::More)
      .Method("Feedback", &moreapp::Feedback);
}

}  // namespace bb
