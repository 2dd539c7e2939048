// The product's picture where the navigation shows the assistant.
export function BrandMark({ size = 28 }: { size?: number }) {
  return <img class="brand-mark" src="/brisel-icon.png" alt="" width={size} height={size} />;
}
