#pragma once

// Makes the stock components (and TForm) known to form descriptions.
void RegisterStockComponents();
