// Control ids of the order form's pages, shared by their layouts and the
// page code; each page adds its own here, named after the page. Plain
// #defines: the resource compiler reads this file too.
#pragma once
