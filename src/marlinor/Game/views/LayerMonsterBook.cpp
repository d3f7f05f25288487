/*
 * Creates the book hidden; it appears when show() is called.
 */
#include "marlinor/Game/views/LayerMonsterBook.h"

namespace marlinor {

core::RefPtr<LayerMonsterBook> LayerMonsterBook::create(int sessionId) {
    return core::make<LayerMonsterBook>(sessionId);
}

}  // namespace marlinor
