#pragma once

namespace sc {

// Makes the stock components (and TForm) known to form descriptions.
void RegisterStockComponents();

}  // namespace sc
