# ihead_jpeg_png: sources, dependencies and tests of these formats (target_sources on ymedia).
